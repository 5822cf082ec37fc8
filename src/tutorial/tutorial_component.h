// TutorialComponent: placed in the tutorial level; holds each step's prompt (text, how long
// it stays, the moving step's picture) and shows the prompt of a step. The scare prompts
// freeze the game once they have popped in; StartGameTime lifts the freeze.
#pragma once

#include <memory>
#include <string>

#include "host/core/component.h"
#include "host/data/registry.h"
#include "host/ui/sprite.h"
#include "tutorial/etutor.h"
#include "tutorial/tutorial_image.h"
#include "tutorial/tutorial_text.h"

namespace Orvane {

class TutorialComponent : public host::Component {
    HOST_COMPONENT(TutorialComponent)

    TutorialComponent() = default;

    // Finds the prompt text and picture in the scene (throws when one is missing),
    // initialises both and hides the picture; the current step becomes Initial.
    void InitializeValues();
    // Shows the prompt of tutor unless it is the current step already. A time of 0 keeps
    // the prompt until the next one. Scaring and MobsAngry add a handler that freezes the
    // game when the prompt has popped in.
    void ShowTutor(ETutor tutor);
    // Lifts the tutorial's freeze and stops the prompt.
    void StartGameTime();
    // Takes the prompt away while the screen shows its own hint; RepeatTutor brings the
    // current step's prompt back. Not for the steps that freeze the game.
    void HidePrompt();
    void RepeatTutor();
    // Says why the tutorial is about to start again: someone saw the monster, or (angry)
    // someone got angry. It stays until the restart.
    void ShowRestartReason(bool angry);
    bool IsTutorStopped() const { return _tutorialText->IsAnimStopped(); }
    // Whether a scare prompt's freeze holds the game now.
    bool IsGameFrozen() const;
    Orvane::TutorialText* TutorialText() const { return _tutorialText.get(); }

    static void reflect(host::data::ClassBuilder<TutorialComponent>& b);

    static constexpr const char* kFreezeHold = "tutorial";

    std::string _movingTutorMessage;
    float _movingTutorTime = 0;  // seconds of level clock; 0: until replaced
    std::shared_ptr<host::ui::Sprite> _movingTutorSprite;
    std::string _hidingTutorMessage;
    float _hidingTutorTime = 0;
    std::string _scareTutorMessage;
    float _scareTutorTime = 0;
    std::string _mobsAngryTutorMessage;
    float _mobsAngryTutorTime = 0;
    std::string _spottedTutorMessage;
    float _restartDelay = 0;  // unscaled seconds the reason shows before the restart; 0: none
    ETutor _currentTutor = ETutor::Initial;
    host::Ref<Orvane::TutorialText> _tutorialText;
    host::Ref<TutorialImage> _tutorialImage;

private:
    void FreezeWhenTheTextHasAppeared();

    host::Ref<Orvane::TutorialText> _freezeText;  // whose pop-ins freeze the game
    int _freezesAsked = 0;
};

}  // namespace Orvane
