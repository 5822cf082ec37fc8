/*
 * Checks clips as plain functions: a kind, a progress from 0 to 1 and an optional amount give an
 * offset, which is then laid over a rest pose. The tests look mainly at the ends of clips, where
 * one state hands over to the next.
 */
#include <gtest/gtest.h>

#include "host/anim/clip.h"

namespace {

using namespace host::anim;
using host::Vec3;

TEST(ClipKindNames, RoundTripAndRejectUnknownNames) {
    // The loop assumes that the enumerators run without gaps from 0 to ScaleOut; a kind added
    // after ScaleOut would not be covered until this bound moves.
    for (int k = 0; k <= int(ClipKind::ScaleOut); ++k) {
        auto kind = ClipKind(k);
        EXPECT_EQ(clipKindFromName(clipKindName(kind)), kind);
    }
    // Lookup is case-sensitive, so the enumerator's spelling is not accepted as a name.
    EXPECT_FALSE(clipKindFromName("Bob").has_value());
}

struct EndCase {
    ClipKind kind;
    float u;
    Vec3 scale;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << host::anim::clipKindName(c.kind) << " at " << c.u << ": scale " << c.scale;
}

class ClipEnds : public ::testing::TestWithParam<EndCase> {};

// Where a clip starts or ends matters for what the player sees between states.
TEST_P(ClipEnds, HaveTheExpectedScale) {
    auto c = GetParam();
    EXPECT_EQ(evaluateClip(c.kind, c.u).scale, c.scale);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ClipEnds,
                         ::testing::Values(EndCase{ClipKind::ScaleIn, 0, Vec3::zero()},
                                           EndCase{ClipKind::ScaleIn, 1, Vec3::one()},
                                           EndCase{ClipKind::ScaleOut, 0, Vec3::one()},
                                           EndCase{ClipKind::ScaleOut, 1, Vec3::zero()},
                                           EndCase{ClipKind::JumpOut, 1, Vec3::one()},
                                           EndCase{ClipKind::SquashStretch, 0, Vec3::one()},
                                           EndCase{ClipKind::Idle, 0, Vec3::one()}));

TEST(Clips, LieDownEndsOnItsBackAndBobReturnsToRest) {
    EXPECT_NEAR(evaluateClip(ClipKind::LieDown, 1).eulerDegrees.x, -90, 1e-4);
    EXPECT_EQ(evaluateClip(ClipKind::Bob, 1).position, Vec3::zero());
    // The third argument is the amount: doubling it lifts the middle of the bob higher.
    EXPECT_GT(evaluateClip(ClipKind::Bob, 0.5f, 2).position.y,
              evaluateClip(ClipKind::Bob, 0.5f, 1).position.y);
}

// Positions add (y 2 + 1 = 3), scales multiply (x 2 * 0.5 = 1), and a zero turn leaves the
// rotation as it was.
TEST(Clips, OffsetsApplyOnTopOfTheRestPose) {
    RestPose rest{{1, 2, 3}, host::Quat::euler(0, 90, 0), {2, 2, 2}};
    PoseOffset off{{0, 1, 0}, {0, 0, 0}, {0.5f, 1, 1}};
    RestPose p = applyOffset(rest, off);
    EXPECT_EQ(p.position, Vec3(1, 3, 3));
    EXPECT_EQ(p.rotation, rest.rotation);
    EXPECT_EQ(p.scale, Vec3(1, 2, 2));
}

}  // namespace
