/*
 * Samples punchOffset() as a pure function of a shape and a progress value, where 0 is the start
 * and 1 the end. One test pins the ends to exactly zero; the other sweeps the progress finely and
 * measures the height, back swing and number of oscillations for several shapes.
 */
#include <gtest/gtest.h>

#include "host/tween/punch.h"

namespace {

using host::Vec3;
using host::tween::punchOffset;
using host::tween::PunchShape;

TEST(PunchOffset, IsZeroAtBothEnds) {
    PunchShape shape{{1, 2, 3}, 7.5f, 0.5f};
    EXPECT_EQ(punchOffset(shape, 0), Vec3::zero());
    EXPECT_EQ(punchOffset(shape, 1), Vec3::zero());
    // Progress beyond 1 stays at zero, so a frame that overshoots the end leaves no offset behind.
    EXPECT_EQ(punchOffset(shape, 1.5f), Vec3::zero());
}

struct SwingCase {
    float vibrato;
    float elasticity;
    float minPeak;       // least first-swing height, as a share of the punch
    float minBackSwing;  // lowest value reached on the far side, as a share of the punch
};

void PrintTo(const SwingCase& c, std::ostream* os) {
    *os << "vibrato " << c.vibrato << ", elasticity " << c.elasticity << ": peak at least "
        << c.minPeak << ", back swing down to " << c.minBackSwing;
}

class PunchSwings : public ::testing::TestWithParam<SwingCase> {};

TEST_P(PunchSwings, PeakNearThePunchAndSwingBackByTheElasticity) {
    const SwingCase c = GetParam();
    PunchShape shape{{0, 2, 0}, c.vibrato, c.elasticity};
    float top = 0, bottom = 0;
    int crossings = 0;
    float prev = 0;
    for (int i = 1; i < 10000; ++i) {
        // The punch is 2 along y, so halving gives the height as a share of the punch, comparable
        // with the limits in SwingCase.
        float y = punchOffset(shape, i / 10000.0f).y / 2;
        top = std::max(top, y);
        bottom = std::min(bottom, y);
        // Counts each change between above zero and not above it. An oscillation makes two, one
        // going up and one coming back, so vibrato 10 should give about 20 crossings, or 10 after
        // halving. A vibrato of 0 is expected to swing like 1.
        if ((prev > 0) != (y > 0)) ++crossings;
        prev = y;
    }
    EXPECT_LE(top, 1.0f);
    EXPECT_GE(top, c.minPeak);
    EXPECT_GE(bottom, -c.elasticity - 1e-6f);
    EXPECT_LE(bottom, c.minBackSwing);
    // One oscillation rises above the start once.
    EXPECT_NEAR(crossings / 2.0, std::max(1.0f, c.vibrato), 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PunchSwings,
    ::testing::Values(SwingCase{10, 1, 0.95f, -0.9f}, SwingCase{10, 0, 0.95f, 0.0f},
                      SwingCase{10, 0.5f, 0.95f, -0.45f}, SwingCase{3, 1, 0.9f, -0.7f},
                      SwingCase{1, 1, 0.7f, -0.2f}, SwingCase{0, 1, 0.7f, -0.2f}));

}  // namespace
