// The tutorial's scare step: the frozen wait for one tap, a tap that comes too early, and the
// other writers of the time scale (the pause screen, the window's minimise) meanwhile.
#include <gtest/gtest.h>

#include "analytics/social_sdk_singleton.h"
#include "host/sdk/social_sdk.h"
#include "host/ui/click_binding.h"
#include "host/ui/rect_transform.h"
#include "host/ui/slider.h"
#include "player/scare_screen.h"
#include "settings/pause_buttons.h"
#include "settings/pause_system.h"
#include "settings/setting_buttons.h"
#include "tutorial/tutorial_level.h"

namespace {

using namespace Orvane;

class FrozenWait : public tutorial_test::TutorialLevel {
public:
    // The tutorial level with a scare screen whose button counts its clicks, the pause
    // screen's system in play and the social SDK's start-up object.
    void playWithScareScreen(float appearDuration = 0.3f) {
        fillRecord = [this](GameData& g) {
            g.ScareScreen = scareScreen.get();
            scareScreen->ScareSlider->InitializeValues();
        };
        play(appearDuration, [this](host::Scene& s) {
            auto* screen = s.createObject("ScareScreen")->addComponent<ScareScreen>();
            screen->ScareButton = s.createObject("ScareButton", &screen->transform())
                                      ->addComponent<host::ui::Button>();
            scareClicks.bind(*screen->ScareButton, [this] { ++scares; });
            auto* track = s.createObject("ScareSlider", &screen->transform());
            track->addComponent<host::ui::Slider>();
            screen->ScareSlider = track->addComponent<ScareSlider>();
            screen->ScareSlider->_sliderRT = track->addComponent<host::ui::RectTransform>();
            screen->ScareSlider->_sliderSpeed = 2.6f;
            screen->ScareSlider->_greenRedSlider = 0.7f;
            scareScreen = screen;

            auto* play = addState(s, EGamestate::Game, {});
            auto* pause = addSystem<PauseSystem>(play, "Pause");
            auto button = [&](const char* name) {
                auto* o = s.createObject(name);
                o->addComponent<host::ui::Button>();
                o->addComponent<host::ui::Image>();
                return o;
            };
            pause->_pauseButton = button("PauseButton")->addComponent<PauseButton>();
            pause->_pauseScreen = s.createObject("PauseScreen")->addComponent<PauseScreen>();
            pause->_closePauseButton = button("Close")->addComponent<ClosePauseButton>();
            pause->_soundButton = button("Sound")->addComponent<SoundButton>();
            pause->_vibroButton = button("Vibro")->addComponent<VibroButton>();
            s.createObject("Social")->addComponent<SocialSdkSingleton>();
            // As in the game: the tutorial runs what play runs.
            for (auto* setuper : s.findAll<GameStateSetuper>())
                if (setuper->type == EGamestate::Tutorial) {
                    setuper->useAdditionalStates = true;
                    setuper->additionalStatesInTheBegining = {EGamestate::Game};
                }
        });
        frame();  // the first step: Moving
    }
    // Where the hiding step leads once the monster hides with the slider in its green zone.
    void reachTheScareStep() {
        hideable().IsHiding = true;
        steps().ShowTutor(ETutor::Scaring);
        system()._currentTutor = ETutor::Scaring;
        system().StartListeningTutorButton();
    }
    void click(const char* name) {
        engine.scene().findIncludingInactive(name)->getComponent<host::ui::Button>()->invokeClick();
    }
    void untilFrozen() {
        for (int i = 0; i < 120 && !frozen(); ++i) frame();
        ASSERT_TRUE(frozen());
    }

    host::sdk::SocialSdk& social = host::sdk::SocialSdk::install(engine);
    host::Ref<ScareScreen> scareScreen;
    int scares = 0;
    host::ui::ClickBinding scareClicks;
};

TEST_F(FrozenWait, TheFrozenGameWaitsForTheTapAndTheTapScaresOnceAndResumes) {
    playWithScareScreen();
    reachTheScareStep();
    EXPECT_TRUE(shown("TutorialButton"));
    untilFrozen();
    const double levelTime = engine.time().levelTime;
    seconds(20);
    EXPECT_EQ(engine.time().levelTime, levelTime);
    EXPECT_EQ(prompt(), "Tap to scare!") << "its timeout runs on the level clock";
    EXPECT_EQ(scares, 0);
    EXPECT_EQ(system()._currentTutor, ETutor::Scaring);

    tapTutorialButton();
    EXPECT_EQ(scares, 0) << "the tap is only a flag until the next update";
    frame();
    EXPECT_EQ(scares, 1) << "the scare button's own click";
    EXPECT_FALSE(shown("TutorialButton"));
    EXPECT_TRUE(game().ShouldReloadJoystick);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
    EXPECT_EQ(prompt(), "");
    EXPECT_FALSE(system()._wasButtonClicked);

    seconds(1);
    EXPECT_EQ(current(), EGamestate::Tutorial) << "the monster is still inside";
    hideable().IsHiding = false;  // it comes out after the scare
    frame();
    EXPECT_EQ(current(), EGamestate::Win);
    EXPECT_FALSE(shown("SliderPointer"));
    EXPECT_EQ(scares, 1);
}

TEST_F(FrozenWait, HidingOutsideTheGreenZoneWaitsAndTheFirstGreenFrameAsksToScare) {
    playWithScareScreen();
    player().IsMoving = true;
    frame();
    ASSERT_EQ(system()._currentTutor, ETutor::Hiding);
    hideable().IsHiding = true;
    ScareSlider& slider = *scareScreen->ScareSlider;
    slider.StartSliderMove();  // a mob came within reach
    int frames = 0;
    while (!slider.IsInGreenZone() && frames < 600) {
        EXPECT_EQ(system()._currentTutor, ETutor::Hiding) << "value " << slider.Value();
        EXPECT_FALSE(shown("TutorialButton"));
        frame();
        ++frames;
    }
    ASSERT_GT(frames, 30) << "the swing takes a while to reach the green zone";
    EXPECT_EQ(system()._currentTutor, ETutor::Scaring) << "in the slider's first green frame";
    EXPECT_EQ(prompt(), "Tap to scare!");
    EXPECT_TRUE(shown("TutorialButton"));
    EXPECT_TRUE(shown("SliderPointer"));
    EXPECT_FALSE(shown("Arrow"));
    untilFrozen();
    EXPECT_TRUE(slider.IsInGreenZone()) << "the slider stops inside the green zone";
}

// A tap in the prompt's pop-in, before the freeze: taken then, the scare would run and the
// freeze come after it with no button left to lift it. It is taken once the freeze is in.
TEST_F(FrozenWait, ATapDuringThePromptsPopInIsTakenOnlyOnceTheGameIsFrozen) {
    playWithScareScreen(0.5f);
    reachTheScareStep();
    frame();
    tapTutorialButton();
    frame();
    EXPECT_EQ(scares, 0) << "not before the freeze";
    EXPECT_FALSE(frozen());
    for (int i = 0; i < 120 && scares == 0; ++i) frame();
    EXPECT_EQ(scares, 1);
    EXPECT_FALSE(frozen());
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1) << "the game is not left frozen";
    seconds(2);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
}

TEST_F(FrozenWait, PausingOrMinimisingDuringTheFrozenWaitNeverLiftsTheFreeze) {
    playWithScareScreen();
    frame();  // the social SDK's start-up finishes on a deferred step
    reachTheScareStep();
    untilFrozen();

    click("PauseButton");
    click("Close");
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0)
        << "resuming from pause leaves the tutorial's freeze";
    social.setGameShown(false);
    social.setGameShown(true);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0) << "so does a restored window";
    seconds(1);
    EXPECT_TRUE(frozen());

    click("PauseButton");
    tapTutorialButton();
    frame();
    EXPECT_EQ(scares, 1);
    EXPECT_FALSE(frozen());
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0) << "the tutorial's tap does not resume a pause";
    EXPECT_TRUE(shown("PauseScreen"));
    click("Close");
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
}

}  // namespace
