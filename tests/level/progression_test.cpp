/*
 * Checks how the index of the next level is chosen and how progress is named. NextLevelIndex goes
 * through the list in order until the last level has been won, then sets IsLevelRandom in the
 * player record and picks at random. WalkToPlayableLevel is tested apart from the random source,
 * with the draw given, so each step of the walk can be foreseen.
 */
#include <gtest/gtest.h>

#include <set>

#include "framework/errors.h"
#include "framework/game_config.h"
#include "host/core/engine.h"
#include "level/progression.h"

namespace {

using namespace Orvane;

// Level templates by kind: 'T' a tutorial level, '-' a playable one.
struct Levels {
    // Declared before the container, so it is destroyed after it: the container points at level
    // templates that the engine owns.
    host::Engine engine;
    LevelContainer container;
    explicit Levels(std::string kinds) {
        for (char k : kinds) {
            auto* level = engine.templates().createObject("Level")->addComponent<LevelComponent>();
            level->IsTutorial = k == 'T';
            container.Levels.push_back(level);
        }
    }
};

struct SequentialCase {
    const char* kinds;
    int current;
    int want;
    bool wantRandom;
};

TEST(NextLevel, SequentialUntilTheLastLevelSwitchesToRandom) {
    const SequentialCase cases[] = {
        {"---", 0, 1, false},
        {"---", 1, 2, false},  // n - 2 loads n - 1
        {"T--", 0, 1, false},  // sequential mode plays the tutorial level's successor as listed
    };
    // Each case gets a new engine and record, as the call can change IsLevelRandom.
    for (const auto& c : cases) {
        Levels levels(c.kinds);
        PlayerData player;
        player.CurrentLevelIndex = c.current;
        EXPECT_EQ(NextLevelIndex(levels.container, player, levels.engine.random()), c.want)
            << c.kinds << " from " << c.current;
        EXPECT_EQ(player.IsLevelRandom, c.wantRandom);
    }
}

TEST(NextLevel, WinningTheLastLevelSwitchesToRandomAndNeverPicksTutorialOrCurrent) {
    Levels levels("T---");
    std::set<int> seen;
    // The record is new in each round because the call switches it to random mode. Index 0 is a
    // tutorial and 3 the current level, so only 1 and 2 may come up, and 200 rounds give both
    // ample chance to.
    for (int round = 0; round < 200; ++round) {
        PlayerData player;
        player.CurrentLevelIndex = 3;
        const int next = NextLevelIndex(levels.container, player, levels.engine.random());
        EXPECT_TRUE(player.IsLevelRandom);
        seen.insert(next);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

TEST(NextLevel, RandomModeStaysRandomBeforeTheLastLevel) {
    Levels levels("----");
    PlayerData player;
    player.IsLevelRandom = true;
    // Index 1 is not the last of four, so in sequential mode the answer would be 2 in every round.
    player.CurrentLevelIndex = 1;
    for (int round = 0; round < 50; ++round)
        EXPECT_NE(NextLevelIndex(levels.container, player, levels.engine.random()), 1);
    EXPECT_TRUE(player.IsLevelRandom);
}

struct WalkCase {
    const char* kinds;
    int current;
    int draw;
    int want;
};

// The walk starts at draw and steps forward, from the end to 0, past tutorial and current levels.
// For "--T" with current 1 and draw 1, it passes 1 as current and 2 as tutorial, and stops at 0.
// If nothing else is playable, it returns the current level.
TEST(NextLevel, TheRandomWalkSkipsTutorialAndCurrentAndWrapsPastTheEnd) {
    const WalkCase cases[] = {
        {"T---", 2, 1, 1},  // a playable draw stands
        {"T---", 2, 0, 1},  // tutorial skipped
        {"T---", 2, 2, 3},  // current skipped
        {"--T", 1, 1, 0},   // current, then tutorial, then wraps to 0
        {"-T-T", 2, 2, 0},  // wraps past a tutorial at the end
        {"T-", 1, 0, 1},    // the only playable level is the current one: play it again
        {"T-", 1, 1, 1},   {"-", 0, 0, 0},
    };
    for (const auto& c : cases) {
        Levels levels(c.kinds);
        EXPECT_EQ(WalkToPlayableLevel(levels.container, c.current, c.draw), c.want)
            << c.kinds << " current " << c.current << " draw " << c.draw;
    }
}

// An empty list and an index outside the list, 5 of 2 levels, fail with different error types.
TEST(NextLevel, BadListsAreClearErrors) {
    Levels empty("");
    PlayerData player;
    EXPECT_THROW(NextLevelIndex(empty.container, player, empty.engine.random()),
                 std::runtime_error);
    Levels two("--");
    player.CurrentLevelIndex = 5;
    EXPECT_THROW(NextLevelIndex(two.container, player, two.engine.random()),
                 Orvane::BrokenInvariant);
}

TEST(LevelProgression, NamesTheIndexOrRandomModeAndFailAlwaysTheIndex) {
    PlayerData player;
    player.CurrentLevelIndex = 3;
    EXPECT_EQ(LevelProgression(player), "3");
    EXPECT_EQ(LevelIndexProgression(player), "3");
    // Random mode changes only the text of LevelProgression; the other function still gives the
    // index.
    player.IsLevelRandom = true;
    EXPECT_EQ(LevelProgression(player), "Random Level. All levels are complited.");
    EXPECT_EQ(LevelIndexProgression(player), "3");
}

}  // namespace
