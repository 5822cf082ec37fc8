/*
 * Checks when a level is won: the count of scared mobs is held against the target of the level
 * being played, provided that the tutorial is done and the monster is not hiding. Each test sets
 * the target, enters the play state from a saved record, changes the game record and steps a
 * frame. The state and the haptics played then show the decision.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "level/win_checking_system.h"
#include "rules_scene.h"

namespace {

using namespace Orvane;
using Strings = std::vector<std::string>;

class WinChecking : public gameplay_test::RulesScene {
public:
    // Writes the saved record as JSON, so play(true) gives {"WasTutorial":true,"IsVibroOn":true}.
    // It hides the base class's play, which is why that one is called by its qualified name.
    void play(bool wasTutorial, bool vibro = true) {
        RulesScene::play(std::string(R"({"WasTutorial":)") + (wasTutorial ? "true" : "false") +
                             R"(,"IsVibroOn":)" + (vibro ? "true" : "false") + "}",
                         [this](host::Scene&, GameStateSetuper* game) {
                             addSystem<WinCheckingSystem>(game, "WinChecking");
                         });
        frame();  // the state's updates run from the frame after it was entered
    }
};

TEST_F(WinChecking, TheLevelIsWonTheFrameTheMonsterComesOutAfterTheCountIsReached) {
    level->MobsToScareForWin = 2;
    play(true);
    hideable->IsHiding = true;
    // The target of 2 is met from here on, so hiding is the one thing that holds the win back
    // during the ten frames.
    gameRecord().ScaredMobs = 2;
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(current(), EGamestate::Game) << "no win while the monster sits in a hide place";

    hideable->IsHiding = false;
    frame();
    EXPECT_EQ(current(), EGamestate::Win);
    // Comparing the whole list also shows that the haptic is played once.
    EXPECT_EQ(haptics(), Strings{"success"});
    EXPECT_FALSE(log.contains("Not allowed transition"));
}

struct WinCase {
    const char* name;
    bool wasTutorial;
    int scared;
    bool vibro;
    bool wins;
};

void PrintTo(const WinCase& c, std::ostream* os) {
    *os << c.name;
}

class WinCases : public WinChecking, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinCases, DecideByTheCountAgainstTheCurrentLevelsTarget) {
    const WinCase& c = GetParam();
    level->MobsToScareForWin = 3;
    play(c.wasTutorial, c.vibro);
    // The count changes after play() has already run one update, so a single further frame must be
    // enough to decide. With a target of 3, both 3 and 5 win.
    gameRecord().ScaredMobs = c.scared;
    frame();
    EXPECT_EQ(current(), c.wins ? EGamestate::Win : EGamestate::Game);
    // An empty list is expected in two cases: no win, or a win with vibration off.
    EXPECT_EQ(haptics(), c.wins && c.vibro ? Strings{"success"} : Strings{});
}

INSTANTIATE_TEST_SUITE_P(
    Table, WinCases,
    ::testing::Values(WinCase{"CountReached", true, 3, true, true},
                      WinCase{"CountBeyondTheTarget", true, 5, true, true},
                      WinCase{"CountShortOfTheTarget", true, 2, true, false},
                      WinCase{"VibrationOffWinsWithoutAHaptic", true, 3, false, true},
                      WinCase{"TutorialNotDoneNeverWins", false, 99, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WinChecking, ReadsTheTargetOfTheLevelBeingPlayed) {
    level->MobsToScareForWin = 1;
    addLevel(60)->MobsToScareForWin = 4;
    RulesScene::play(R"({"WasTutorial":true,"CurrentLevelIndex":1})",
                     [this](host::Scene&, GameStateSetuper* game) {
                         addSystem<WinCheckingSystem>(game, "WinChecking");
                     });
    frame();
    // Three is past the first level's target of 1 but short of the second's 4, so a win here would
    // mean that the wrong level was read.
    gameRecord().ScaredMobs = 3;
    frame();
    EXPECT_EQ(current(), EGamestate::Game);
    gameRecord().ScaredMobs = 4;
    frame();
    EXPECT_EQ(current(), EGamestate::Win);
}

}  // namespace
