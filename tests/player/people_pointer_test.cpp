// Where the arrow to a person out of view stands: on the edge, on the line from the centre.
#include <gtest/gtest.h>

#include "player/people_pointer_system.h"

namespace {

using Orvane::EdgeMarkFor;

struct MarkCase {
    const char* name;
    host::Vec3 viewport;
    bool onScreen;
    host::Vec2 at;
    float angle;
};

class EdgeMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(EdgeMarks, StandOnTheEdgeTowardThePointOrOnItInView) {
    const MarkCase& c = GetParam();
    const auto mark = EdgeMarkFor(c.viewport, {0.1f, 0.05f});
    EXPECT_EQ(mark.onScreen, c.onScreen);
    EXPECT_NEAR(mark.at.x, c.at.x, 1e-4f);
    EXPECT_NEAR(mark.at.y, c.at.y, 1e-4f);
    EXPECT_NEAR(mark.angle, c.angle, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    , EdgeMarks,
    ::testing::Values(MarkCase{"InView", {0.3f, 0.7f, 5}, true, {0.3f, 0.7f}, 135},
                      MarkCase{"InTheMarginIsOutOfView", {0.95f, 0.5f, 5}, false, {0.9f, 0.5f}, 0},
                      MarkCase{"FarRight", {3, 0.5f, 5}, false, {0.9f, 0.5f}, 0},
                      MarkCase{"Below", {0.5f, -2, 5}, false, {0.5f, 0.05f}, -90},
                      // The edge met first along the line: the side, its margin being wider.
                      MarkCase{"UpAndRight", {1.5f, 1.5f, 5}, false, {0.9f, 0.9f}, 45},
                      MarkCase{
                          "BehindIsMirrored", {0.7f, 0.6f, -5}, false, {0.1f, 0.3f}, -153.4349f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
