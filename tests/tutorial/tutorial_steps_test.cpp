// The tutorial's prompts and the first steps of its step machine.
#include <gtest/gtest.h>

#include <cmath>

#include "tutorial/tutorial_level.h"

namespace {

using namespace Orvane;

class TutorialSteps : public tutorial_test::TutorialLevel {};

TEST_F(TutorialSteps, EnteringTheTutorialHidesItsPiecesAndTheFirstFrameAsksToMove) {
    // Enters the state and runs its init but no update, so the step is still Initial until the
    // first frame.
    play();
    EXPECT_FALSE(shown("SliderPointer"));
    EXPECT_FALSE(shown("Arrow"));
    EXPECT_FALSE(shown("Picture"));
    EXPECT_FALSE(shown("TutorialButton"));
    EXPECT_EQ(system()._currentTutor, ETutor::Initial);
    EXPECT_TRUE(shown("TutorialScreen"));

    frame();  // the first update
    EXPECT_EQ(system()._currentTutor, ETutor::Moving);
    EXPECT_EQ(prompt(), "Drag to move");
    EXPECT_TRUE(shown("Picture"));
    EXPECT_EQ(picture().sprite, movingSprite);
    EXPECT_TRUE(picture().preserveAspect);
    seconds(2);
    EXPECT_EQ(system()._currentTutor, ETutor::Moving) << "until the monster moves";
    EXPECT_EQ(prompt(), "Drag to move") << "a time of 0 keeps the prompt";
}

TEST_F(TutorialSteps, MovingInTheVeryFirstFrameShowsMovingAndHidingInThatFrame) {
    play();
    player().IsMoving = true;
    frame();
    EXPECT_EQ(system()._currentTutor, ETutor::Hiding);
    // Hiding the picture leaves its sprite in place, and that is the only trace that Moving was
    // passed within the same update.
    EXPECT_EQ(picture().sprite, movingSprite) << "the moving prompt was shown on the way";
    EXPECT_FALSE(shown("Picture")) << "and replaced at once";
    EXPECT_EQ(prompt(), "Hide in the wardrobe!");
    EXPECT_TRUE(shown("Arrow"));
    auto& arrow = *engine.scene().find("Arrow")->getComponent<ArrowPointerComponent>();
    EXPECT_TRUE(arrow._isArrowMoving);
    EXPECT_EQ(arrow._arrow->color, host::Color::white());
}

TEST_F(TutorialSteps, HidingWithoutAScareSliderInItsGreenZoneDoesNotAdvance) {
    play();
    player().IsMoving = true;
    frame();
    hideable().IsHiding = true;  // no slider shown: no mob within reach
    // A second of updates, so that an advance some frames late would be caught too.
    seconds(1);
    EXPECT_EQ(system()._currentTutor, ETutor::Hiding);
    EXPECT_FALSE(shown("TutorialButton"));
}

// One instruction at a time: hidden, the scare screen speaks, so the hiding prompt and the
// arrow go, and they come back when the monster comes out without a scare.
TEST_F(TutorialSteps, HidingTakesTheHidingPromptAndArrowAwayUntilTheMonsterComesOut) {
    play();
    player().IsMoving = true;
    frame();
    seconds(0.5);  // popped in
    ASSERT_EQ(prompt(), "Hide in the wardrobe!");
    hideable().IsHiding = true;
    frame();
    EXPECT_EQ(prompt(), "");
    EXPECT_FALSE(shown("Arrow"));
    hideable().IsHiding = false;
    frame();
    EXPECT_EQ(prompt(), "Hide in the wardrobe!");
    EXPECT_TRUE(shown("Arrow"));
    EXPECT_EQ(system()._currentTutor, ETutor::Hiding);
}

// ShowTutor on its own, on the initialised component.
TEST_F(TutorialSteps, ShowingTheCurrentStepAgainChangesNothing) {
    play();
    frame();  // Moving
    // The baseline for the counts below: the freeze makes it +1, StartGameTime's lift +2 and the
    // last prompt's freeze +3. A handler subscribed twice would show up as an extra event.
    const auto timeScaleEvents = timeScales.events.size();
    steps().ShowTutor(ETutor::Scaring);
    seconds(0.5);  // the pop-in ends: one freeze
    ASSERT_TRUE(frozen());
    EXPECT_EQ(timeScales.events.size(), timeScaleEvents + 1);

    // Lifts the freeze and clears the prompt. The empty prompt is what shows that the repeated
    // ShowTutor wrote nothing.
    steps().StartGameTime();
    steps().ShowTutor(ETutor::Scaring);  // the current step: no prompt, no second handler
    EXPECT_EQ(prompt(), "");
    EXPECT_TRUE(steps().IsTutorStopped());
    EXPECT_FALSE(frozen());

    steps().ShowTutor(ETutor::Hiding);  // any later prompt's pop-in freezes once more
    // A leftover handler from the earlier prompt could freeze here at once, before the 0.25 s
    // pop-in has run.
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1) << "not before its pop-in has ended";
    seconds(0.5);
    EXPECT_TRUE(frozen());
    EXPECT_EQ(timeScales.events.size(), timeScaleEvents + 3) << "freeze, lift, one freeze";
}

TEST_F(TutorialSteps, TheScarePromptsFreezeTheGameOnceTheyHavePoppedInAndStartGameTimeLiftsIt) {
    for (ETutor step : {ETutor::Scaring, ETutor::MobsAngry}) {
        // Each step gets a fresh scene, since ShowTutor ignores the step that is already current
        // and a freeze must not carry over.
        play(0.5f);
        frame();
        steps().ShowTutor(step);
        // 15 frames, half of the 0.5 s pop-in. The 0.35 s below bring the total to 36 frames, or
        // 0.6 s, which is past its end.
        seconds(0.25);
        EXPECT_FLOAT_EQ(engine.time().timeScale, 1) << "still popping in";
        EXPECT_TRUE(steps().IsTutorStopped());
        seconds(0.35);
        EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
        EXPECT_FALSE(steps().IsTutorStopped());
        // Frames go on while the time scale is 0, but the level clock must not move. A prompt
        // timed on that clock therefore cannot run out during the freeze.
        const double levelTime = engine.time().levelTime;
        seconds(5);
        EXPECT_EQ(engine.time().levelTime, levelTime);
        EXPECT_NE(prompt(), "") << "the prompt waits with the game";

        steps().StartGameTime();
        EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
        EXPECT_EQ(prompt(), "");
    }
}

}  // namespace
