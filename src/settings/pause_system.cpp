/*
 * Connects the pause screen's buttons to the game when the state is entered. OnInit checks the
 * references, drops old subscriptions and makes new ones; from then on control arrives through
 * button events. The setting handlers write only to the player record, while the screen's own
 * active flag serves as the open or closed state.
 */
#include "settings/pause_system.h"

#include <stdexcept>

#include "framework/player_data.h"
#include "host/core/engine.h"

namespace Orvane {

namespace {
constexpr const char* kPauseHold = "pause";
}  // namespace

void PauseSystem::OnInit() {
    if (!_pauseScreen || !_pauseButton || !_vibroButton || !_soundButton || !_closePauseButton)
        throw std::runtime_error("PauseSystem on " + gameObject().path() +
                                 ": every screen and button field must be set");
    // Must come before the subscriptions below, which overwrite the ids needed to remove the old
    // handlers.
    Unsubscribe();
    // Hidden here so that the first press opens the screen.
    _pauseScreen->gameObject().setActive(false);
    _pauseButton->InitializeValues();
    pauseSub_ =
        _pauseButton->PauseButtonPressedEvent.subscribe([this] { ChangePauseScreenState(); });
    _closePauseButton->InitializeValues();
    closeSub_ = _closePauseButton->PressedEvent.subscribe([this] { ChangePauseScreenState(); });
    // The button and the record start equal and each flips once per press, which keeps picture and
    // setting in step.
    _vibroButton->InitializeValues(player->IsVibroOn);
    vibroSub_ = _vibroButton->VibroButtonPressedEvent.subscribe([this] { ChangeVibroState(); });
    _soundButton->InitializeValues(player->IsSoundOn);
    soundSub_ = _soundButton->SoundButtonPressedEvent.subscribe([this] { ChangeSoundState(); });
}

void PauseSystem::Unsubscribe() {
    // An id of 0 means no subscription, so on the first OnInit nothing is removed.
    if (pauseSub_) _pauseButton->PauseButtonPressedEvent.unsubscribe(pauseSub_);
    if (closeSub_) _closePauseButton->PressedEvent.unsubscribe(closeSub_);
    if (vibroSub_) _vibroButton->VibroButtonPressedEvent.unsubscribe(vibroSub_);
    if (soundSub_) _soundButton->SoundButtonPressedEvent.unsubscribe(soundSub_);
    pauseSub_ = closeSub_ = vibroSub_ = soundSub_ = 0;
}

// Serves both the pause and the close button, as it toggles whatever state the screen is in.
void PauseSystem::ChangePauseScreenState() {
    host::GameObject& screen = _pauseScreen->gameObject();
    const bool open = !screen.activeSelf();
    screen.setActive(open);
    _pauseButton->gameObject().setActive(!open);
    // A hold of its own: closing lifts the pause only, so a tutorial waiting for its tap or
    // a hidden window keeps the game stopped.
    if (open)
        engine().holdTimeScale(kPauseHold, 0, this);
    else
        engine().releaseTimeScale(kPauseHold);
}

void PauseSystem::ChangeSoundState() {
    // Nothing is muted here: SoundOnOffSystem reads the flag on its next update.
    player->IsSoundOn = !player->IsSoundOn;
}

void PauseSystem::ChangeVibroState() {
    player->IsVibroOn = !player->IsVibroOn;
}

void PauseSystem::reflect(host::data::ClassBuilder<PauseSystem>& b) {
    b.field("_pauseScreen", &PauseSystem::_pauseScreen)
        .field("_pauseButton", &PauseSystem::_pauseButton)
        .field("_vibroButton", &PauseSystem::_vibroButton)
        .field("_soundButton", &PauseSystem::_soundButton)
        .field("_closePauseButton", &PauseSystem::_closePauseButton);
}

}  // namespace Orvane
