/*
 * Drives a pause screen by button clicks in a running Game state and checks what follows in the
 * time scale, audio levels, saved record and sprites. The fixture's play() builds and loads the
 * scene, so it has to run before the helpers that look objects up by name. A click changes the
 * record in memory at once, the listener volume is checked after a further frame(), and the text
 * stored under saveKey changes only at a restart.
 */
#include <gtest/gtest.h>

#include "analytics/social_sdk_singleton.h"
#include "host/sdk/social_sdk.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "level/level_map_system.h"
#include "settings/pause_buttons.h"
#include "settings/pause_system.h"
#include "settings/setting_buttons.h"
#include "settings/sound_systems.h"
#include "support/flow_scene.h"
#include "support/trace_recorder.h"

namespace {

using namespace Orvane;

class Pause : public gameplay_test::FlowScene {
public:
    Pause() {
        on->assetName = "on";
        off->assetName = "off";
    }
    // Saved text goes into the store before run(), so the scene starts from it. An empty string
    // leaves the store untouched, which gives a new record with its defaults.
    void play(const std::string& saved = "") {
        if (!saved.empty()) prefs->set("saveKey", saved);
        // Captures nothing but this, so the builder holds no reference to play()'s locals and can
        // be called after play() has returned.
        run([this](host::Scene& s) {
            // The empty list permits no transition out of Game, not even to Game itself; the
            // refused-change test relies on that.
            auto* gameState = addState(s, EGamestate::Game, {}, true);
            addSystem<SoundTurningLoading>(gameState, "SoundLoading");
            auto* pause = addSystem<PauseSystem>(gameState, "Pause");
            addSystem<SoundOnOffSystem>(gameState, "SoundOnOff");
            // The Image is there for the toggles to change and for picture() to read. Returning
            // the object lets the caller add its own component or take the plain Button.
            auto button = [&](const char* name) {
                auto* o = s.createObject(name);
                o->addComponent<host::ui::Button>();
                o->addComponent<host::ui::Image>();
                return o;
            };
            pause->_pauseButton = button("PauseButton")->addComponent<PauseButton>();
            auto* screen = s.createObject("PauseScreen");
            pause->_pauseScreen = screen->addComponent<PauseScreen>();
            pause->_closePauseButton = button("Close")->addComponent<ClosePauseButton>();
            pause->_soundButton = button("Sound")->addComponent<SoundButton>();
            pause->_vibroButton = button("Vibro")->addComponent<VibroButton>();
            // Both toggles share one pair of sprites, so picture() can tell their state by asset
            // name alone.
            SettingToggleButton* toggles[] = {pause->_soundButton.get(), pause->_vibroButton.get()};
            for (auto* toggle : toggles) {
                toggle->_onSprite = on;
                toggle->_offSprite = off;
            }
            pause->_restartButton = button("Restart")->getComponent<host::ui::Button>();
            pause->_mapButton = button("Map")->getComponent<host::ui::Button>();
            pause->_volumeDownButton = button("Quieter")->getComponent<host::ui::Button>();
            pause->_volumeUpButton = button("Louder")->getComponent<host::ui::Button>();
            pause->_volumeBar = s.createObject("VolumeBar")->addComponent<host::ui::Slider>();
            pause->_volumeText = s.createObject("Volume")->addComponent<host::ui::Text>();
            // {0} takes the volume as a whole percentage: 0.8 gives "VOLUME 80%".
            pause->_volumeFormat = "VOLUME {0}%";
            s.createObject("Social")->addComponent<SocialSdkSingleton>();
            addFramework(s, {EGamestate::Game});
        });
    }
    // Searches inactive objects too, because opening and closing the pause hides some of the
    // buttons and screens. The name must be one that play() creates.
    void click(const char* name) {
        engine.scene().findIncludingInactive(name)->getComponent<host::ui::Button>()->invokeClick();
    }
    bool shown(const char* name) {
        return engine.scene().findIncludingInactive(name)->activeSelf();
    }
    std::string picture(const char* name) {
        return engine.scene()
            .findIncludingInactive(name)
            ->getComponent<host::ui::Image>()
            ->sprite->assetName;
    }
    // The cast is unchecked, so PlayerData must stay the first injected item.
    PlayerData& record() { return *static_cast<PlayerData*>(Bootstrap::itemsToInject[0].get()); }

    host::sdk::SocialSdk& social = host::sdk::SocialSdk::install(engine);
    std::shared_ptr<host::ui::Sprite> on = std::make_shared<host::ui::Sprite>();
    std::shared_ptr<host::ui::Sprite> off = std::make_shared<host::ui::Sprite>();
};

TEST_F(Pause, ANewRecordShowsBothSwitchesOnAndFullVolume) {
    play();
    EXPECT_FALSE(shown("PauseScreen"));
    EXPECT_EQ(picture("Sound"), "on");
    EXPECT_EQ(picture("Vibro"), "on");
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 1);
}

TEST_F(Pause, PauseFreezesTimeAndCloseResumesWhateverSetItBefore) {
    play();
    click("PauseButton");
    EXPECT_TRUE(shown("PauseScreen"));
    EXPECT_FALSE(shown("PauseButton"));
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
    // Taken after the pause and compared exactly: at scale 0 a frame must add nothing at all.
    const double levelTime = engine.time().levelTime;
    frame();
    EXPECT_EQ(engine.time().levelTime, levelTime);

    click("Close");
    EXPECT_FALSE(shown("PauseScreen"));
    EXPECT_TRUE(shown("PauseButton"));
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);

    // This zero is written straight to the engine, and closing the pause still ends at 1. A window
    // hidden through the social SDK behaves differently, as the restore test below shows.
    engine.setTimeScale(0);  // another freeze (the tutorial's, the social overlay's)
    click("PauseButton");
    click("Close");
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
}

TEST_F(Pause, TheSoundSwitchMutesInTheNextFrameEvenWhilePausedAndTwiceRestores) {
    play();
    click("PauseButton");
    click("Sound");
    EXPECT_FALSE(record().IsSoundOn);
    EXPECT_EQ(picture("Sound"), "off");
    // The click alone updates the record and sprite; the listener volume follows in an update,
    // which must run even at time scale 0.
    frame();
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 0);
    click("Sound");
    frame();
    EXPECT_TRUE(record().IsSoundOn);
    EXPECT_EQ(picture("Sound"), "on");
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 1);
}

TEST_F(Pause, SwitchesReachTheStoreOnTheNextRestartAndAreLostWithoutOne) {
    // Only one field is given, so the others take their defaults. The restart below then writes
    // all five fields out.
    play(R"({"CurrentLevelIndex":1})");
    click("PauseButton");
    click("Sound");
    click("Vibro");
    EXPECT_EQ(prefs->get("saveKey"), R"({"CurrentLevelIndex":1})")
        << "closing the application now would lose the change";

    click("Close");
    // The record is written during this call, before the reload, so the store can be checked
    // without a frame.
    Bootstrap::GameRestart(0);
    EXPECT_EQ(
        prefs->get("saveKey"),
        R"({"CurrentLevelIndex":1,"IsLevelRandom":false,"WasTutorial":false,"IsVibroOn":false,"IsSoundOn":false})");
    frame();  // the reload
    EXPECT_EQ(picture("Sound"), "off");
    EXPECT_EQ(picture("Vibro"), "off");
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 0);
}

TEST_F(Pause, ARefusedChangeReentersPlayWithoutDoublingTheButtons) {
    play();
    // Being refused still enters Game again and initialises its systems a second time. If the
    // handlers were bound twice, one press on Sound would flip the switch off and back on.
    Bootstrap::ChangeGameState(EGamestate::Game);  // refused: Game allows nothing
    ASSERT_TRUE(log.contains("Not allowed transition from Game to Game!"));
    click("PauseButton");
    EXPECT_TRUE(shown("PauseScreen")) << "one press opens once, not open-then-close";
    click("Sound");
    EXPECT_FALSE(record().IsSoundOn);
    EXPECT_EQ(picture("Sound"), "off");
}

// Restoring a minimised window used to set the time scale to 1 and run the game on behind
// the open pause screen; each writer now lifts only its own hold.
TEST_F(Pause, RestoringAMinimisedWindowKeepsAnOpenPauseScreenPaused) {
    play();
    frame();  // the social SDK finishes its start-up on a deferred step
    click("PauseButton");
    social.setGameShown(false);
    social.setGameShown(true);
    EXPECT_TRUE(shown("PauseScreen"));
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
    const double levelTime = engine.time().levelTime;
    frame();
    EXPECT_EQ(engine.time().levelTime, levelTime);

    // Two holds now overlap, the hidden window and the open pause. Lifting one leaves the scale at
    // 0, and only lifting the second brings it back to 1.
    social.setGameShown(false);
    click("Close");
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0) << "closing the pause does not show the window";
    social.setGameShown(true);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
}

TEST_F(Pause, TheVolumeStepsByTenthsBetweenSilenceAndFullShownOnItsBarAndText) {
    // Set before play() so that the first text already has to show a stored volume rather than
    // full.
    audio.setPlayerVolume(0.8f);
    play();
    EXPECT_EQ(engine.scene().find("Volume")->getComponent<host::ui::Text>()->text, "VOLUME 80%");
    click("PauseButton");
    click("Quieter");
    click("Quieter");
    EXPECT_FLOAT_EQ(audio.playerVolume(), 0.6f);
    EXPECT_FLOAT_EQ(engine.scene().find("VolumeBar")->getComponent<host::ui::Slider>()->value(),
                    0.6f);
    EXPECT_EQ(engine.scene().find("Volume")->getComponent<host::ui::Text>()->text, "VOLUME 60%");
    // Four presses go from 0.6 to 1; the last two check the upper limit.
    for (int i = 0; i < 6; ++i) click("Louder");
    EXPECT_FLOAT_EQ(audio.playerVolume(), 1) << "never past full";
    // Ten presses go from 1 to 0 and two more press against the lower limit. The float comparison
    // has almost no tolerance at 0, so a small rounding remainder would fail.
    for (int i = 0; i < 12; ++i) click("Quieter");
    EXPECT_FLOAT_EQ(audio.playerVolume(), 0) << "ten steps down reach silence exactly";
    // Player volume and listener volume are separate values: stepping the first to 0 must not act
    // as the mute switch.
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 1) << "the sound switch stays on";
}

TEST_F(Pause, RestartPlaysTheLevelAgainAndTheMapButtonLeavesForTheLevelMap) {
    // Created before play() so that it listens from the start; the counts below show that loading
    // the scene adds no restart event of its own.
    testing_support::TraceRecorder restarts{engine, "restart"};
    play(R"({"CurrentLevelIndex":1,"WasTutorial":true})");
    EXPECT_TRUE(shown("Map"));
    click("PauseButton");
    click("Restart");
    EXPECT_EQ(restarts.events.size(), 1u);
    EXPECT_FALSE(LevelMapSystem::OpensAtNextStart());
    // Loads the scene again with the pause closed, so it has to be opened once more before Map is
    // pressed.
    frame();
    click("PauseButton");
    click("Map");
    EXPECT_EQ(restarts.events.size(), 2u);
    EXPECT_TRUE(LevelMapSystem::OpensAtNextStart());
}

TEST_F(Pause, TheTutorialHasNoWayToTheMapItsStartScreenDoesNotShow) {
    // Level 0 with the tutorial not yet done hides Map, while the previous test's level 1 with it
    // done shows it.
    play(R"({"CurrentLevelIndex":0,"WasTutorial":false})");
    EXPECT_FALSE(shown("Map"));
    EXPECT_TRUE(shown("Restart"));
}

}  // namespace
