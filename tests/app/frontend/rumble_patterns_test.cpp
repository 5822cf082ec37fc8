/*
 * Checks the rumble patterns and the sequencer that plays them. Starting a kind begins its pulses,
 * and each advance moves on by the given seconds and returns the motor levels at the new moment.
 * Expected levels are read from the patterns, so retuned strengths need no new numbers here.
 */
#include "app/frontend/rumble_patterns.h"

#include <gtest/gtest.h>

namespace app::frontend {
namespace {

// Counts the gap after the last pulse too, so adding a little to this lands past the whole
// pattern.
float length(RumbleKind k) {
    float s = 0;
    for (const auto& p : rumblePattern(k)) s += p.seconds + p.gap;
    return s;
}

TEST(RumbleSequencer, EveryKindIsAShortNonEmptyPattern) {
    for (RumbleKind k : {RumbleKind::Success, RumbleKind::Failure, RumbleKind::RigidImpact,
                         RumbleKind::HeavyImpact}) {
        EXPECT_FALSE(rumblePattern(k).empty());
        EXPECT_GT(length(k), 0.01f);
        EXPECT_LT(length(k), 1.0f);
    }
}

TEST(RumbleSequencer, PlaysEachPulseThenGoesQuiet) {
    RumbleSequencer s;
    s.start(RumbleKind::HeavyImpact);
    auto pulses = rumblePattern(RumbleKind::HeavyImpact);
    ASSERT_EQ(pulses.size(), 2u);
    // Advancing by 0 reads the current levels without moving on.
    EXPECT_EQ(s.advance(0), (MotorLevels{pulses[0].low, pulses[0].high}));
    EXPECT_EQ(s.advance(pulses[0].seconds + pulses[0].gap + 0.001f),
              (MotorLevels{pulses[1].low, pulses[1].high}));
    EXPECT_EQ(s.advance(1), MotorLevels{});
    EXPECT_FALSE(s.active());
}

TEST(RumbleSequencer, GapsBetweenPulsesAreSilent) {
    RumbleSequencer s;
    s.start(RumbleKind::Success);
    auto first = rumblePattern(RumbleKind::Success)[0];
    ASSERT_GT(first.gap, 0);
    EXPECT_EQ(s.advance(first.seconds + first.gap / 2), MotorLevels{});
    // Silence alone does not mean the end: the pattern stays active while a gap runs.
    EXPECT_TRUE(s.active());
}

TEST(RumbleSequencer, ALongFrameSkipsWholePulses) {
    RumbleSequencer s;
    s.start(RumbleKind::Success);
    EXPECT_EQ(s.advance(length(RumbleKind::Success) + 0.01f), MotorLevels{});
    EXPECT_FALSE(s.active());
}

TEST(RumbleSequencer, StartReplacesAndStopSilences) {
    RumbleSequencer s;
    s.start(RumbleKind::Failure);
    s.advance(0.1f);
    s.start(RumbleKind::RigidImpact);
    auto rigid = rumblePattern(RumbleKind::RigidImpact)[0];
    // The 0.1 s already played of the old pattern must not carry over into the new one.
    EXPECT_EQ(s.advance(0), (MotorLevels{rigid.low, rigid.high}));
    s.stop();
    EXPECT_EQ(s.advance(0), MotorLevels{});
}

}  // namespace
}  // namespace app::frontend
