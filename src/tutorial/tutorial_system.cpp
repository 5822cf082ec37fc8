/*
 * Polls the game once per update and moves _currentTutor forward when the player has done what the
 * current prompt asks. OnInit either retires the system by setting WasTutorial or resets every
 * step variable and finds the scene's helpers, so it must run before the first OnUpdate. The
 * tutorial button only raises a flag, which OnUpdate consumes in the Scaring step. A noticed
 * monster cuts across the steps: from then on a pending restart time takes over and no step runs.
 */
#include "tutorial/tutorial_system.h"

#include <string>

#include "framework/bootstrap.h"
#include "framework/errors.h"
#include "framework/game_config.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/core/scene.h"
#include "host/ui/joystick.h"
#include "mobs/peaceful_mob_component.h"
#include "player/hideable_component.h"
#include "player/player_component.h"
#include "player/scare_screen.h"

namespace Orvane {

void TutorialSystem::OnInit() {
    if (!_tutorialEventButton || !_tutorialScreen || !_sliderPointer)
        throw MisconfiguredData(*this,
                                "_tutorialEventButton, _tutorialScreen and _sliderPointer "
                                "must be set");
    // Done before the check below, so the pointer is hidden on ordinary levels too.
    _sliderPointer->gameObject().setActive(false);
    if (!IsTutorialDue()) {
        // This flag also makes OnUpdate return on its first line, which matters because _tutorial
        // and _arrowPointer have not been looked up on this path.
        player->WasTutorial = true;
        _tutorialScreen->setActive(false);
        return;
    }
    _tutorial = scene().findFirst<TutorialComponent>();
    _arrowPointer = scene().findFirst<ArrowPointerComponent>();
    if (!_tutorial || !_arrowPointer)
        throw MisconfiguredData(*this,
                                "the tutorial level needs an active TutorialComponent and "
                                "ArrowPointerComponent");
    if (!game->Player)
        throw BrokenInvariant("TutorialSystem on " + gameObject().path() +
                              ": no player loaded before the tutorial");
    // The arrow waits for the Hiding step, which switches it on.
    _arrowPointer->gameObject().setActive(false);
    _currentTutor = ETutor::Initial;
    _wasButtonClicked = false;
    restartAt_ = -1;
    promptAway_ = false;
    _tutorial->InitializeValues();
    _tutorialEventButton->InitializeValues();
    // Entered again, the old subscription is dropped first, so one tap calls the handler once.
    if (buttonSubscription_ != 0)
        _tutorialEventButton->TutorialClickedEvent.unsubscribe(buttonSubscription_);
    buttonSubscription_ = _tutorialEventButton->TutorialClickedEvent.subscribe(
        [this] { TutorialChangeBtnCliked(); }, this);
    _tutorialEventButton->gameObject().setActive(false);
}

// A finished tutorial answers before the level list is touched. After that a bad index is an error
// rather than a plain no: with three levels, indices 0 to 2 pass, while -1, 3 or an empty entry
// throws.
bool TutorialSystem::IsTutorialDue() const {
    if (player->WasTutorial) return false;
    const auto& levels = config->LevelContainer->Levels;
    const int index = player->CurrentLevelIndex;
    if (index < 0 || index >= static_cast<int>(levels.size()) || !levels[index])
        throw BrokenInvariant("TutorialSystem: no level " + std::to_string(index) +
                              " in the level list");
    return levels[index]->IsTutorial;
}

void TutorialSystem::OnUpdate() {
    if (player->WasTutorial) return;
    // While a restart is pending, nothing below may run, or a step could replace the prompt that
    // gives the reason. The unscaled clock is the one StartAgainBecause used to set the time.
    if (restartAt_ >= 0) {
        if (engine().time().unscaledTime >= restartAt_) Bootstrap::GameRestart(0);
        return;
    }
    // Checked ahead of the steps, so being noticed outranks any progress made in the same frame.
    if (const PeacefulMobComponent* mob = MobThatNoticedTheMonster()) {
        StartAgainBecause(*mob);
        return;
    }
    // Several steps may pass in one frame: each check falls through to the next.
    if (_currentTutor == ETutor::Initial) {
        _tutorial->ShowTutor(ETutor::Moving);
        _currentTutor = ETutor::Moving;
    }
    if (_currentTutor == ETutor::Moving) {
        // Returning here ends the fall-through, so the Moving prompt stays until the player moves.
        if (!game->Player->IsMoving) return;
        _tutorial->ShowTutor(ETutor::Hiding);
        _currentTutor = ETutor::Hiding;
        _arrowPointer->gameObject().setActive(true);
        _arrowPointer->StartArrowMoving();
    }
    if (_currentTutor == ETutor::Hiding) {
        // Hidden, the scare screen's own hint speaks: one instruction at a time.
        const bool hiding = IsMonsterHiding();
        // Acts only when hiding starts or ends. Without the comparison, RepeatTutor or HidePrompt
        // would be called on every frame of the step.
        if (hiding != promptAway_) {
            promptAway_ = hiding;
            _arrowPointer->gameObject().setActive(!hiding);
            if (hiding)
                _tutorial->HidePrompt();
            else
                _tutorial->RepeatTutor();
        }
        // Both conditions must hold in the same frame; coming out early leaves the step at Hiding,
        // with its prompt and arrow back.
        if (!hiding || !IsSliderInGreenZone()) return;
        _tutorial->ShowTutor(ETutor::Scaring);
        _currentTutor = ETutor::Scaring;
        if (_scareHint) _scareHint->setActive(false);
        _arrowPointer->gameObject().setActive(false);
        // Listening starts only now, so the button is inactive through the earlier steps.
        StartListeningTutorButton();
        _sliderPointer->gameObject().setActive(true);
    }
    if (_currentTutor == ETutor::Scaring) {
        // The tap is taken once the prompt has popped in and frozen the game: taken earlier,
        // the freeze would come after it and wait for a tap that no button is left to give.
        if (_wasButtonClicked && _tutorial->IsGameFrozen()) {
            // The tap is passed to the real scare button, so the scare runs through that button's
            // own click. Then the flag is cleared, so later frames don't click again, and the
            // game's time is started.
            if (auto* button = game->ScareScreen->ScareButton.get()) button->invokeClick();
            StopListeningTutorButton();
            _tutorial->StartGameTime();
        }
        // Tested in the same frame as the click, so a scare that brings the monster out at once
        // also wins at once.
        if (!IsMonsterHiding()) {
            _sliderPointer->gameObject().setActive(false);
            Bootstrap::ChangeGameState(EGamestate::Win);
        }
    }
}

// List order decides when several mobs qualify, and empty entries are skipped.
const PeacefulMobComponent* TutorialSystem::MobThatNoticedTheMonster() const {
    for (const auto& mob : game->PeacefulMobList)
        if (mob && (mob->IsAngry || mob->IsRunning())) return mob.get();
    return nullptr;
}

// Anger is looked at first, so a mob that is both angry and running is reported as angry.
void TutorialSystem::StartAgainBecause(const PeacefulMobComponent& mob) {
    const bool angry = mob.IsAngry;
    host::log::info("Tutorial starts again: {} {}", mob.gameObject().path(),
                    angry ? "got angry" : "noticed the monster");
    // With no delay there is no time to read a reason, so the restart comes at once and restartAt_
    // stays unset.
    if (_tutorial->_restartDelay <= 0) {
        Bootstrap::GameRestart(0);
        return;
    }
    _arrowPointer->gameObject().setActive(false);
    _sliderPointer->gameObject().setActive(false);
    _tutorialEventButton->gameObject().setActive(false);
    // The scare prompt may have frozen the game, so time is started again before the reason is
    // shown.
    _tutorial->StartGameTime();
    _tutorial->ShowRestartReason(angry);
    // At clock 40 with a delay of 2 this gives 42, and the first update at or after 42 restarts. A
    // value of 0 or more is what OnUpdate takes as a pending restart.
    restartAt_ = engine().time().unscaledTime + _tutorial->_restartDelay;
}

// A player without a HideableComponent counts as not hiding.
bool TutorialSystem::IsMonsterHiding() const {
    const HideableComponent* hideable = game->Player->HideableComponent.get();
    return hideable && hideable->IsHiding;
}

// Without a scare screen or slider the answer is no, which keeps the Hiding step waiting.
bool TutorialSystem::IsSliderInGreenZone() const {
    const ScareSlider* slider = game->ScareScreen ? game->ScareScreen->ScareSlider.get() : nullptr;
    return slider && slider->IsInGreenZone();
}

// The joystick is optional; when there is one, its object is inactive while the button listens.
void TutorialSystem::StartListeningTutorButton() {
    _tutorialEventButton->gameObject().setActive(true);
    if (auto* joystick = game->Joystick.get()) joystick->gameObject().setActive(false);
}

// Clearing the flag uses up the tap. The joystick is not switched on here; the request is left in
// the shared game data.
void TutorialSystem::StopListeningTutorButton() {
    _wasButtonClicked = false;
    _tutorialEventButton->gameObject().setActive(false);
    game->ShouldReloadJoystick = true;
}

void TutorialSystem::reflect(host::data::ClassBuilder<TutorialSystem>& b) {
    // The prompts it shows sit in the game's scene; the level brings the rest (its rules).
    b.needs<TutorialText>(host::data::PartPlace::File)
        .needs<TutorialImage>(host::data::PartPlace::File);
    // The fields marked required are the three OnInit insists on; _tutorial and _arrowPointer are
    // looked up in the scene instead.
    b.field("_tutorial", &TutorialSystem::_tutorial)
        .field("_tutorialEventButton", &TutorialSystem::_tutorialEventButton)
        .required()
        .field("_tutorialScreen", &TutorialSystem::_tutorialScreen)
        .required()
        .field("_currentTutor", &TutorialSystem::_currentTutor)
        .field("_wasButtonClicked", &TutorialSystem::_wasButtonClicked)
        .field("_arrowPointer", &TutorialSystem::_arrowPointer)
        .field("_sliderPointer", &TutorialSystem::_sliderPointer)
        .required()
        .field("_scareHint", &TutorialSystem::_scareHint);
}

}  // namespace Orvane
