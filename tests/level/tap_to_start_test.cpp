/*
 * Drives the tap-to-start state and the animated screens in a running scene, stepping frames by
 * hand and reading tweens, game state and log. In the tap tests a click starts a punch on the
 * prompt, and the end of that punch moves the game on. The screen tests build scenes without game
 * states and hide and show objects to start their pops again.
 */
#include <gtest/gtest.h>

#include "host/ui/button.h"
#include "host/ui/text.h"
#include "level/screen_animated_appearing.h"
#include "level/tap_to_start_system.h"
#include "support/flow_scene.h"

namespace {

using namespace Orvane;

class TapToStart : public gameplay_test::FlowScene {
public:
    void play() {
        run([this](host::Scene& s) {
            // The list names the states that may follow. Game is given none below, so a second
            // request for it would count as a transition that is not allowed.
            auto* tap = addState(s, EGamestate::TapToStart, {EGamestate::Game});
            auto* system = addSystem<TapToStartSystem>(tap, "TapToStart");
            system->_tapToStartButton =
                s.createObject("StartButton")->addComponent<host::ui::Button>();
            system->_tapToStartText = s.createObject("Prompt")->addComponent<host::ui::Text>();
            addState(s, EGamestate::Game, {});
            addFramework(s, {EGamestate::TapToStart});
        });
    }
    EGamestate current() const { return Bootstrap::GetCurrentGamestate(); }
    host::Transform& prompt() { return engine.scene().find("Prompt")->transform(); }
};

TEST_F(TapToStart, ThePromptPopsOnEntryAndATapStartsPlayWhenItsPunchEnds) {
    play();
    EXPECT_TRUE(tweens.isTweening(prompt()));
    // Waiting out the entry pop separates it from the punch of the tap, which is the only one that
    // may change the state.
    for (int i = 0; i < 40; ++i) frame();  // the entry pop is over
    EXPECT_EQ(current(), EGamestate::TapToStart) << "the prompt's pop alone changes nothing";

    engine.scene().find("StartButton")->getComponent<host::ui::Button>()->invokeClick();
    // The wait is measured in level time from the click. The loop also stops after two seconds, so
    // a missing transition fails the checks below and does not hang.
    const double tappedAt = engine.time().levelTime;
    while (current() == EGamestate::TapToStart && engine.time().levelTime < tappedAt + 2) frame();
    EXPECT_EQ(current(), EGamestate::Game);
    EXPECT_NEAR(engine.time().levelTime - tappedAt, 0.5, 1.5 / 60);
    EXPECT_FLOAT_EQ(prompt().localScale().x, 1) << "the punch returns to the start scale";
}

TEST_F(TapToStart, TheTweenClockDecidesTheDelay) {
    play();
    // At half speed the 0.5 s punch takes 0.5 / 0.5 = 1 s of level time. A delay counted on the
    // level clock would still end at 0.5 s.
    tweens.setTimeScale(0.5f);
    engine.scene().find("StartButton")->getComponent<host::ui::Button>()->invokeClick();
    const double tappedAt = engine.time().levelTime;
    while (current() == EGamestate::TapToStart && engine.time().levelTime < tappedAt + 3) frame();
    EXPECT_NEAR(engine.time().levelTime - tappedAt, 1.0, 1.5 / 60);
}

TEST_F(TapToStart, TapsInQuickSuccessionStartPlayOnce) {
    play();
    auto* button = engine.scene().find("StartButton")->getComponent<host::ui::Button>();
    button->invokeClick();
    frame();
    // One frame after the first click its punch is still running, so the state is still TapToStart
    // and the button can be clicked again.
    button->invokeClick();
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(current(), EGamestate::Game);
    EXPECT_FALSE(log.contains("Not allowed transition")) << "the second punch asks nothing";
    // This counts all info messages, so any other one logged in this scene would fail the test
    // too.
    EXPECT_EQ(log.texts(host::log::Level::Info).size(), 1u) << "State changed to Game! once";
}

TEST_F(TapToStart, AnAppearingScreenPopsEachTimeItIsShownWithOrWithoutConfetti) {
    run([](host::Scene& s) {
        s.createObject("Plain")->addComponent<ScreenAnimatedAppearing>();
        auto* confetti = s.createObject("Confetti")->addComponent<host::render::ParticleSystem>();
        s.createObject("Party")->addComponent<ScreenAnimatedAppearing>()->_confettiParticle =
            confetti;
    });
    for (const char* name : {"Plain", "Party"})
        EXPECT_TRUE(tweens.isTweening(engine.scene().find(name)->transform()))
            << name << " on its first showing";
    for (const char* name : {"Plain", "Party"}) {
        auto* screen = engine.scene().find(name);
        for (int i = 0; i < 30; ++i) frame();
        EXPECT_FALSE(tweens.isTweening(screen->transform()));
        screen->setActive(false);
        frame();
        screen->setActive(true);
        // No frame passes between showing the screen and this check, so the pop has to start
        // during the activation itself.
        EXPECT_TRUE(tweens.isTweening(screen->transform())) << name << " shown again";
    }
    auto* confetti = engine.scene().find("Confetti")->getComponent<host::render::ParticleSystem>();
    // Only Party was given a particle system. Plain leaves the field null, and the empty error log
    // below shows that it pops without one.
    EXPECT_TRUE(confetti->isPlaying());
    EXPECT_TRUE(log.texts(host::log::Level::Error).empty());
}

TEST_F(TapToStart, AScreenOverAPausedGamePopsOnlyOnUnscaledTime) {
    run([](host::Scene& s) {
        s.createObject("Scaled")->addComponent<ScreenAnimatedAppearing>();
        s.createObject("Unscaled")->addComponent<ScreenAnimatedAppearing>()->_unscaledTime = true;
    });
    // The game is paused after the scene is up, so both screens are hidden and shown again to
    // begin a pop with the clock already stopped.
    engine.setTimeScale(0);
    for (const char* name : {"Scaled", "Unscaled"}) {
        auto* screen = engine.scene().find(name);
        screen->setActive(false);
        frame();
        screen->setActive(true);
    }
    for (int i = 0; i < 30; ++i) frame();
    // A tween on scaled time gets no time at all here, so it is still at its start after thirty
    // frames.
    EXPECT_TRUE(tweens.isTweening(engine.scene().find("Scaled")->transform()));
    EXPECT_FALSE(tweens.isTweening(engine.scene().find("Unscaled")->transform()))
        << "popped to its end while the game stood still";
}

}  // namespace
