/*
 * Walks a list of pictures with one index and one handler, which OnInit calls once and each tap
 * calls again. The button component does the drawing and reports the taps.
 */
#include "tutorial/tutorial_showing_system.h"

#include "framework/bootstrap.h"
#include "framework/errors.h"
#include "framework/player_data.h"
#include "host/core/game_object.h"

namespace Orvane {

void TutorialShowingSystem::OnInit() {
    if (!_tutorialImageButton) throw MisconfiguredData(*this, "_tutorialImageButton must be set");
    player->WasTutorial = true;
    _currentSpriteIndex = 0;
    // Must come before the first picture, which is drawn through the Image found here.
    _tutorialImageButton->InitializeValues();
    // Entered again (a restarting state), the sequence starts over with one subscription.
    if (subscription_ != 0)
        _tutorialImageButton->TutorialImageButtonClickedEvent.unsubscribe(subscription_);
    subscription_ = _tutorialImageButton->TutorialImageButtonClickedEvent.subscribe(
        [this] { TutorialImageButtonClicked(); }, this);
    TutorialImageButtonClicked();
}

void TutorialShowingSystem::TutorialImageButtonClicked() {
    // With three pictures, OnInit shows picture 0 and leaves the index at 1, two taps show 1 and
    // 2, and the third tap finds 3 >= 3 and changes the state.
    if (_currentSpriteIndex >= static_cast<std::int32_t>(_tutorialSpriteSequence.size())) {
        Bootstrap::ChangeGameState(EGamestate::TapToStart);
        return;
    }
    _tutorialImageButton->ChangeImageSprite(_tutorialSpriteSequence[_currentSpriteIndex]);
    _currentSpriteIndex += 1;
}

void TutorialShowingSystem::reflect(host::data::ClassBuilder<TutorialShowingSystem>& b) {
    b.field("_tutorialImageButton", &TutorialShowingSystem::_tutorialImageButton)
        .required()
        .field("_tutorialSpriteSequence", &TutorialShowingSystem::_tutorialSpriteSequence)
        .field("_currentSpriteIndex", &TutorialShowingSystem::_currentSpriteIndex)
        .range(0, host::data::kDefaultMaxCount);  // into _tutorialSpriteSequence
}

}  // namespace Orvane
