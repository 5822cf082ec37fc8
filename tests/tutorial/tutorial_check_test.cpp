// Choosing the tutorial at level start, and a tutorial state on a level that is not the
// tutorial level.
#include <gtest/gtest.h>

#include "host/ui/button.h"
#include "tutorial/tutorial_checking_system.h"
#include "tutorial/tutorial_event_button.h"
#include "tutorial/tutorial_scene.h"
#include "tutorial/tutorial_slider_pointer.h"
#include "tutorial/tutorial_system.h"

namespace {

using namespace Orvane;

// Builds a level flow with the real check in Loading and a bare tutorial state. A test adds its
// levels, then calls play with the saved record, and reads the outcome from the current state, the
// record and the log.
class TutorialCheck : public tutorial_test::TutorialScene {
public:
    // Loading (the check) may go to Tutorial or TapToStart; Tutorial holds the step machine.
    void play(const std::string& saved) {
        // An empty string leaves storage without a record, which is how a first start looks.
        // Anything else must be in storage before run, because the start of the level reads it.
        if (!saved.empty()) prefs->set("saveKey", saved);
        run([this](host::Scene& s) {
            auto* loading =
                addState(s, EGamestate::Loading, {EGamestate::Tutorial, EGamestate::TapToStart});
            addSystem<TutorialCheckingSystem>(loading, "TutorialCheck");
            auto* tutorial = addState(s, EGamestate::Tutorial,
                                      {EGamestate::Win, EGamestate::Lose, EGamestate::TapToStart});
            auto* system = addSystem<TutorialSystem>(tutorial, "Tutorial");
            // The system's three fields are filled here because it stops with an error on a
            // missing one, as the last test in this file shows.
            system->_tutorialScreen = s.createObject("TutorialScreen");
            auto* button = s.createObject("TutorialButton", &system->_tutorialScreen->transform());
            button->addComponent<host::ui::Button>();
            system->_tutorialEventButton = button->addComponent<TutorialEventButton>();
            system->_sliderPointer =
                s.createObject("SliderPointer")->addComponent<TutorialSliderPointer>();
            addState(s, EGamestate::TapToStart, {});
            addFramework(s, {EGamestate::Loading});
        });
    }
    // Searches inactive objects too, since a hidden object is just what the tests ask about. The
    // answer is the object's own flag and takes no account of its parents.
    bool shown(const char* name) {
        return engine.scene().findIncludingInactive(name)->activeSelf();
    }
};

// saved is the record's JSON as storage would hold it, and state is where the level start must end
// up.
struct CheckCase {
    const char* name;
    const char* saved;
    EGamestate state;
};

class TheCheck : public TutorialCheck, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(TheCheck, SendsTheLevelStartToTheTutorialUntilItHasBeenDone) {
    addLevel(60, false);  // whether a level is the tutorial's is not the check's business
    // The second level is there for the case whose record has CurrentLevelIndex 1.
    addLevel(60, false);
    play(GetParam().saved);
    EXPECT_EQ(current(), GetParam().state);
    EXPECT_TRUE(log.texts(host::log::Level::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(
    , TheCheck,
    ::testing::Values(CheckCase{"NewRecord", "", EGamestate::Tutorial},
                      CheckCase{"TutorialDone", R"({"WasTutorial":true})", EGamestate::TapToStart},
                      CheckCase{"TutorialDoneOnALaterLevel",
                                R"({"CurrentLevelIndex":1,"WasTutorial":true})",
                                EGamestate::TapToStart}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialCheck, OnALevelThatIsNoTutorialTheTutorialIsMarkedDoneAndStepsAside) {
    addLevel(60, true);
    addLevel(60, false);
    // Index 1 picks the second level, the one added with false. The record has no WasTutorial, so
    // the check still chooses Tutorial.
    play(R"({"CurrentLevelIndex":1})");
    EXPECT_EQ(current(), EGamestate::Tutorial) << "no start screen";
    EXPECT_TRUE(record().WasTutorial);
    EXPECT_FALSE(shown("TutorialScreen"));
    EXPECT_FALSE(shown("SliderPointer"));
    // Nothing asks for another state once the tutorial has stepped aside, so play goes on inside
    // the Tutorial state. Ten frames show that it does not leave late.
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(current(), EGamestate::Tutorial);
    EXPECT_TRUE(log.texts(host::log::Level::Error).empty());

    // The system set WasTutorial only in the record in memory. The restart writes the record out,
    // and the load in the next frame reads it, so the check now picks TapToStart.
    Bootstrap::GameRestart(0);
    EXPECT_EQ(saved()["WasTutorial"], true) << "reaches storage with the next save";
    frame();
    EXPECT_EQ(current(), EGamestate::TapToStart) << "the next start of a level";
}

// The system is added with none of its fields set. The logged error must give the object's path
// and the field's name, so that a level's data can be mended from the log alone.
TEST_F(TutorialCheck, AMissingLevelDataFieldStopsTheTutorialStateWithItsName) {
    addLevel(60, false);
    run([this](host::Scene& s) {
        auto* tutorial = addState(s, EGamestate::Tutorial, {});
        addSystem<TutorialSystem>(tutorial, "Tutorial");
        addFramework(s, {EGamestate::Tutorial});
    });
    EXPECT_TRUE(log.contains("TutorialSystem on /State Tutorial/Tutorial: _tutorialEventButton"));
    log.clear();
}

}  // namespace
