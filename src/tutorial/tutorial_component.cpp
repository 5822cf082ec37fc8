/*
 * Drives the tutorial's prompts and the freeze tied to them. InitializeValues has to run first: it
 * finds the text and picture the prompts are shown with and subscribes the freeze handler.
 * ShowTutor then picks a step's message and time, and the freezing steps raise a counter that the
 * handler reads when the text's pop-in ends. StartGameTime releases the hold, while HidePrompt and
 * RepeatTutor take a prompt away and bring it back.
 */
#include "tutorial/tutorial_component.h"

#include <limits>

#include "framework/errors.h"
#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "host/core/scene.h"

namespace Orvane {

void TutorialComponent::InitializeValues() {
    _tutorialText = scene().findFirst<Orvane::TutorialText>();
    _tutorialImage = scene().findFirst<TutorialImage>();
    if (!_tutorialText || !_tutorialImage)
        throw MisconfiguredData(*this, "the scene needs an active TutorialText and TutorialImage");
    _tutorialText->InitializeValues();
    // Subscribed here, at set-up, so asking for a freeze in play allocates nothing.
    if (_freezeText.get() != _tutorialText.get()) {
        // Reached when the text differs from the one last subscribed to, so initialising again
        // with the same text adds no second handler and keeps its count of freezes asked.
        _freezeText = _tutorialText.get();
        _freezesAsked = 0;
        Orvane::TutorialText* text = _tutorialText.get();
        text->TextAnimationStoppedEvent.subscribe(
            [this, text] {
                // Silences a handler left on an earlier text once _freezeText has moved to
                // another.
                if (text != _freezeText.get()) return;
                // A count of 0 holds nothing, which is how the moving and hiding prompts leave the
                // game running before the first freezing step.
                for (int i = 0; i < _freezesAsked; ++i)
                    engine().holdTimeScale(kFreezeHold, 0, this);
            },
            this);
    }
    _currentTutor = ETutor::Initial;
    _tutorialImage->InitializeValues();
    _tutorialImage->gameObject().setActive(false);
}

void TutorialComponent::ShowTutor(ETutor tutor) {
    // Asking for the current step again does not start its prompt over. Initial right after set-up
    // returns here too.
    if (tutor == _currentTutor) return;
    _currentTutor = tutor;
    // Hidden for every step; Moving alone turns it back on.
    _tutorialImage->gameObject().setActive(false);
    const std::string* message = nullptr;
    float time = 0;
    switch (tutor) {
        case ETutor::Moving:
            message = &_movingTutorMessage;
            time = _movingTutorTime;
            _tutorialImage->gameObject().setActive(true);
            _tutorialImage->SetSprite(_movingTutorSprite);
            break;
        case ETutor::Hiding:
            message = &_hidingTutorMessage;
            time = _hidingTutorTime;
            break;
        case ETutor::Scaring:
            message = &_scareTutorMessage;
            time = _scareTutorTime;
            // Asked before the text starts below, so the count is already raised when the pop-in
            // ends and the handler runs.
            FreezeWhenTheTextHasAppeared();
            break;
        case ETutor::MobsAngry:
            message = &_mobsAngryTutorMessage;
            time = _mobsAngryTutorTime;
            FreezeWhenTheTextHasAppeared();
            break;
        // Initial has no prompt: by now the picture is hidden, and a text already on screen is
        // left running.
        default:
            return;
    }
    // 0 is the level designer's "until replaced".
    if (time == 0) time = std::numeric_limits<float>::infinity();
    // The time is no longer 0 here: a _hidingTutorTime of 0 arrives as infinity, while 4 stays 4
    // seconds.
    _tutorialText->StopShowingText();
    _tutorialText->ShowTextForTime(*message, time);
}

void TutorialComponent::FreezeWhenTheTextHasAppeared() {
    // Never taken back: every later prompt that pops in in this scene freezes the game too,
    // once for each time it was asked.
    ++_freezesAsked;
}

// The current step stays as it is, so ShowTutor for that same step does nothing afterwards.
void TutorialComponent::StartGameTime() {
    engine().releaseTimeScale(kFreezeHold);
    _tutorialText->StopShowingText();
}

// Leaves _currentTutor alone, since RepeatTutor reads it to know which prompt to bring back.
void TutorialComponent::HidePrompt() {
    _tutorialImage->gameObject().setActive(false);
    _tutorialText->StopShowingText();
}

// Resets the step first because ShowTutor ignores the step it already has. With Hiding current,
// _currentTutor drops to Initial and ShowTutor(Hiding) runs in full. On a freezing step this would
// also raise the freeze count again.
void TutorialComponent::RepeatTutor() {
    const ETutor step = _currentTutor;
    _currentTutor = ETutor::Initial;
    ShowTutor(step);
}

// Bypasses ShowTutor, so _currentTutor stays and the angry message is reused without asking for
// another freeze; freezes asked earlier still apply when this text pops in.
void TutorialComponent::ShowRestartReason(bool angry) {
    _tutorialImage->gameObject().setActive(false);
    _tutorialText->StopShowingText();
    _tutorialText->ShowTextForTime(angry ? _mobsAngryTutorMessage : _spottedTutorMessage,
                                   std::numeric_limits<float>::infinity());
}

// Looks at the tutorial's own hold, so a game stopped by the pause screen alone does not count as
// frozen.
bool TutorialComponent::IsGameFrozen() const {
    return engine().timeScaleHolds().isHeld(kFreezeHold);
}

void TutorialComponent::reflect(host::data::ClassBuilder<TutorialComponent>& b) {
    // A prompt is laid out every frame it shows: a few short lines.
    constexpr std::size_t kPromptBytes = TutorialText::kLongestText, kPromptLines = 20;
    // Every message carries the same limits, with the byte count taken from TutorialText; a new
    // message needs them too.
    b.field("_movingTutorMessage", &TutorialComponent::_movingTutorMessage)
        .text(kPromptBytes, kPromptLines)
        .field("_movingTutorTime", &TutorialComponent::_movingTutorTime)
        .field("_movingTutorSprite", &TutorialComponent::_movingTutorSprite)
        .field("_hidingTutorMessage", &TutorialComponent::_hidingTutorMessage)
        .text(kPromptBytes, kPromptLines)
        .field("_hidingTutorTime", &TutorialComponent::_hidingTutorTime)
        .field("_scareTutorMessage", &TutorialComponent::_scareTutorMessage)
        .text(kPromptBytes, kPromptLines)
        .field("_scareTutorTime", &TutorialComponent::_scareTutorTime)
        .field("_mobsAngryTutorMessage", &TutorialComponent::_mobsAngryTutorMessage)
        .text(kPromptBytes, kPromptLines)
        .field("_mobsAngryTutorTime", &TutorialComponent::_mobsAngryTutorTime)
        .field("_spottedTutorMessage", &TutorialComponent::_spottedTutorMessage)
        .text(kPromptBytes, kPromptLines)
        .field("_restartDelay", &TutorialComponent::_restartDelay)
        .field("_currentTutor", &TutorialComponent::_currentTutor)
        .state()
        .field("_tutorialText", &TutorialComponent::_tutorialText)
        .state()
        .field("_tutorialImage", &TutorialComponent::_tutorialImage)
        .state();
}

}  // namespace Orvane
