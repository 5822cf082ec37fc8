/*
 * Checks the step a frame clock gives for each new time stamp: zero at first, capped after a stall
 * and never negative.
 */
#include "app/frontend/frame_clock.h"

#include <gtest/gtest.h>

namespace app::frontend {
namespace {

TEST(FrameClock, FirstFrameHasNoDelta) {
    FrameClock c;
    EXPECT_EQ(c.advance(123.0), 0);
}

TEST(FrameClock, ReportsTheTimeBetweenFrames) {
    FrameClock c;
    c.advance(10.0);
    EXPECT_NEAR(c.advance(10.016), 0.016, 1e-9);
}

TEST(FrameClock, AStallIsClampedButRealTimeKeepsCounting) {
    FrameClock c(0.1);
    c.advance(0.0);
    EXPECT_NEAR(c.advance(5.0), 0.1, 1e-12);
    EXPECT_NEAR(c.realTime(), 5.0, 1e-12);
}

TEST(FrameClock, AClockGoingBackwardsGivesZeroNotNegative) {
    FrameClock c;
    c.advance(2.0);
    EXPECT_EQ(c.advance(1.5), 0);
    // Measured from 2.0, the latest time seen; counting from 1.5 would replay time already spent.
    EXPECT_NEAR(c.advance(2.01), 0.01, 1e-9);
}

}  // namespace
}  // namespace app::frontend
