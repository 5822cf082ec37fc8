/*
 * Plays the game from loading a level to a win or a loss, and on through the buttons that restart
 * it. play() stores a saved record, builds the states with their systems and runs them to the
 * wanted end; the tests then compare the reported events, the saved record and the level copy on
 * stage. A click saves at once while the reload comes with the next frame, so the order is click,
 * check the record, frame(), check the new start.
 */
#include <gtest/gtest.h>

#include "framework/errors.h"
#include "host/ui/button.h"
#include "level/level_loading_system.h"
#include "level/next_level_button.h"
#include "level/next_level_system.h"
#include "level/try_again_button.h"
#include "level/try_again_system.h"
#include "support/flow_scene.h"

namespace {

using namespace Orvane;
using Events = std::vector<std::string>;
// Reported in place of the level index while levels are drawn at random; the comparison is exact,
// so the wording must match the game's letter for letter.
constexpr const char* kRandom = "Random Level. All levels are complited.";

class LevelFlow : public gameplay_test::FlowScene {
public:
    // The argument is the level's time limit. The levels are named by index, Level0 to Level2, so
    // index 1 is "Level1" with 45 seconds.
    LevelFlow() {
        addLevel(30);
        addLevel(45);
        addLevel(60);
    }
    // Loading (the level load) then the given end state, reached in the start-up order.
    void play(EGamestate end, const std::string& saved = "") {
        // The record has to be in the preferences before run(), since the start-up reads it; an
        // empty text leaves the game without a saved record.
        if (!saved.empty()) prefs->set("saveKey", saved);
        run([this, end](host::Scene& s) {
            auto* loading = addState(s, EGamestate::Loading, {end});
            addSystem<LevelLoadingSystem>(loading, "LevelLoading");
            auto* win = addState(s, EGamestate::Win, {});
            auto* lose = addState(s, EGamestate::Lose, {});
            auto* buttons = s.createObject("Buttons");
            auto* next = s.createObject("NextLevel", &buttons->transform());
            next->addComponent<host::ui::Button>();
            addSystem<NextLevelSystem>(win, "NextLevel")->NextLevelButton =
                next->addComponent<NextLevelButton>();
            auto* again = s.createObject("TryAgain", &buttons->transform());
            again->addComponent<host::ui::Button>();
            again->addComponent<TryAgainButton>();
            addSystem<TryAgainSystem>(lose, "TryAgain");
            // Both end states are built above, but just Loading and the wanted end are handed to
            // the framework.
            addFramework(s, {EGamestate::Loading, end});
        });
    }
    // The casts are unchecked, so they rely on the order of the injected items: the player's
    // record at 0, the game's at 2.
    GameData& gameRecord() { return *static_cast<GameData*>(Bootstrap::itemsToInject[2].get()); }
    // Calls the button's click directly, without pointer input or a frame; the named object has to
    // be in the scene.
    void click(const char* name) {
        engine.scene().find(name)->getComponent<host::ui::Button>()->invokeClick();
    }
};

TEST_F(LevelFlow, LoadingPutsACopyOfTheCurrentLevelOnStageAndReportsItsStart) {
    play(EGamestate::Lose, R"({"CurrentLevelIndex":1})");
    auto copies = engine.scene().findAll<LevelComponent>();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->gameObject().name(), "Level1");
    EXPECT_EQ(copies[0]->transform().parent(), nullptr);
    EXPECT_NE(copies[0]->transform().find("Content"), nullptr);
    EXPECT_FLOAT_EQ(gameRecord().TimeToLose, 45);
    EXPECT_EQ(gameRecord().ScaredMobs, 0);
    EXPECT_EQ(takeEvents(), (Events{"level start", "Start:1", "Fail:1"}));
}

TEST_F(LevelFlow, AnIndexOutsideTheLevelsIsAnErrorNamingIt) {
    play(EGamestate::Lose);
    // The game is started properly first, with index 0, and the index is broken afterwards, so the
    // error comes from this second OnInit. Three levels allow 0 to 2.
    static_cast<PlayerData*>(Bootstrap::itemsToInject[0].get())->CurrentLevelIndex = 7;
    try {
        Bootstrap::GetSystem<LevelLoadingSystem>().OnInit();
        FAIL() << "expected an error";
    } catch (const Orvane::BrokenInvariant& e) {
        EXPECT_NE(std::string(e.what()).find("CurrentLevelIndex 7 is outside the 3 levels"),
                  std::string::npos)
            << e.what();
    }
}

// One win: the record the game starts with, the events up to the win, and the index and mode to be
// saved for the next level.
struct WinCase {
    const char* name;
    const char* saved;
    Events events;  // on the win
    int nextIndex;  // -1: any level other than the current one
    bool nextRandom;
};

void PrintTo(const WinCase& c, std::ostream* os) {
    *os << c.name << ": saved " << (*c.saved ? c.saved : "(nothing)") << ", next "
        << (c.nextIndex >= 0 ? std::to_string(c.nextIndex) : std::string("any other"))
        << (c.nextRandom ? ", random" : "");
}

class LevelFlowWin : public LevelFlow, public ::testing::WithParamInterface<WinCase> {};

TEST_P(LevelFlowWin, ReportsCompleteThenNextLevelStoresTheIndexAndRestarts) {
    const WinCase& c = GetParam();
    play(EGamestate::Win, c.saved);
    EXPECT_EQ(takeEvents(), c.events);

    click("NextLevel");
    // Read before the next frame, so the record must already be saved when the reload comes; a
    // reload that read an older record would play the won level again.
    const auto saved = this->saved();
    ASSERT_TRUE(saved.is_object()) << "saved before the reload";
    EXPECT_EQ(saved["IsLevelRandom"], c.nextRandom);
    const int next = saved["CurrentLevelIndex"];
    if (c.nextIndex >= 0) {
        EXPECT_EQ(next, c.nextIndex);
    }
    frame();  // the reload
    const std::string start =
        c.nextRandom ? std::string("Start:") + kRandom : "Start:" + std::to_string(next);
    // Entry 0 is "level start"; entry 1 names the level, or the random text in random mode. For a
    // random draw the index is not known beforehand, so the level on stage is compared with the
    // index that was saved.
    EXPECT_EQ(takeEvents()[1], start);
    EXPECT_EQ(engine.scene().findAll<LevelComponent>()[0]->gameObject().name(),
              "Level" + std::to_string(next));
}

// Quitting on the win screen keeps the win: the record saved at the quit holds the level the
// next-level button loads, random draw and random mode included.
TEST_P(LevelFlowWin, QuittingOnTheWinScreenSavesTheLevelTheButtonWouldLoad) {
    const WinCase& c = GetParam();
    play(EGamestate::Win, c.saved);
    takeEvents();

    // The quit comes before the click, so a random level is drawn by then. The click must load
    // that same draw: a second one could give a different index from the one saved.
    Bootstrap::GameQuit();
    const auto atQuit = saved();
    ASSERT_TRUE(atQuit.is_object());
    EXPECT_EQ(atQuit["IsLevelRandom"], c.nextRandom);
    if (c.nextIndex >= 0) {
        EXPECT_EQ(atQuit["CurrentLevelIndex"], c.nextIndex);
    }

    click("NextLevel");
    EXPECT_EQ(saved()["CurrentLevelIndex"], atQuit["CurrentLevelIndex"]);
    EXPECT_EQ(saved()["IsLevelRandom"], atQuit["IsLevelRandom"]);
}

// Only a won level moves the record on at a quit; a lost one is played again.
TEST_F(LevelFlow, QuittingOnTheLoseScreenKeepsTheLevel) {
    play(EGamestate::Lose, R"({"CurrentLevelIndex":1})");
    Bootstrap::GameQuit();
    EXPECT_EQ(saved()["CurrentLevelIndex"], 1);
}

// There are three levels, so a win at index 2 has no next one and switches to random mode. That
// win is still reported as "Complete:2", because the mode changes afterwards; a game saved in
// random mode reports the random text at both ends.
INSTANTIATE_TEST_SUITE_P(
    Wins, LevelFlowWin,
    ::testing::Values(WinCase{"FirstLevel", "", {"level start", "Start:0", "Complete:0"}, 1, false},
                      WinCase{"NextToLast",
                              R"({"CurrentLevelIndex":1})",
                              {"level start", "Start:1", "Complete:1"},
                              2,
                              false},
                      WinCase{"LastSwitchesToRandom",
                              R"({"CurrentLevelIndex":2})",
                              {"level start", "Start:2", "Complete:2"},
                              -1,
                              true},
                      WinCase{"InRandomMode",
                              R"({"CurrentLevelIndex":0,"IsLevelRandom":true})",
                              {"level start", std::string("Start:") + kRandom,
                               std::string("Complete:") + kRandom},
                              -1,
                              true}),
    [](const auto& info) { return std::string(info.param.name); });

// The failed level is played again as it is: index 2 stays without a new draw although random mode
// is on. The failure is reported by index even then, unlike the start.
TEST_F(LevelFlow, TryAgainKeepsTheIndexAndRandomModeAndResetsTheCount) {
    play(EGamestate::Lose, R"({"CurrentLevelIndex":2,"IsLevelRandom":true})");
    EXPECT_EQ(takeEvents(), (Events{"level start", std::string("Start:") + kRandom, "Fail:2"}));
    // A count left over from the lost try, which must be 0 again after the reload.
    gameRecord().ScaredMobs = 4;

    click("TryAgain");
    EXPECT_EQ(saved()["CurrentLevelIndex"], 2);
    EXPECT_EQ(saved()["IsLevelRandom"], true);
    frame();
    EXPECT_EQ(takeEvents(), (Events{"level start", std::string("Start:") + kRandom, "Fail:2"}));
    EXPECT_EQ(gameRecord().ScaredMobs, 0);
    EXPECT_EQ(engine.scene().findAll<LevelComponent>()[0]->gameObject().name(), "Level2");
}

// A state entered twice (its OnInit run again) must not make one click restart twice.
TEST_F(LevelFlow, AButtonWiredTwiceStillRestartsOncePerClick) {
    // Counts over both halves of the test, so the second click is expected to bring it to 2, not
    // 1.
    int restarts = 0;
    engine.trace().listen([&](std::string_view type, const nlohmann::json&) {
        if (type == "restart") ++restarts;
    });
    play(EGamestate::Win);
    // Wires the button a second time, as entering the state again would; a click handler added
    // twice would give two restarts for one click.
    Bootstrap::GetSystem<NextLevelSystem>().OnInit();
    click("NextLevel");
    EXPECT_EQ(restarts, 1);
    play(EGamestate::Lose);
    Bootstrap::GetSystem<TryAgainSystem>().OnInit();
    click("TryAgain");
    EXPECT_EQ(restarts, 2);
}

}  // namespace
