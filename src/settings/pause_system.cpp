/*
 * Connects the pause screen's buttons to the actions behind them. OnInit drops the previous
 * subscriptions, hides the screen and wires the buttons, binding the optional ones where the level
 * has them. After that presses drive everything: the pause and close events share one toggle that
 * reads the screen's active state, the setting events flip flags in the player record, and the
 * volume buttons go through the audio service and then redraw the bar and text.
 */
#include "settings/pause_system.h"

#include <fmt/format.h>

#include <cmath>

#include "framework/bootstrap.h"
#include "framework/errors.h"
#include "framework/player_data.h"
#include "host/audio/audio_service.h"
#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "level/level_map_system.h"
#include "level/level_number_showing_system.h"

namespace Orvane {

namespace {
// Names this system's time-scale hold; taking and releasing it must use the same key.
constexpr const char* kPauseHold = "pause";
}  // namespace

void PauseSystem::OnInit() {
    if (!_pauseScreen || !_pauseButton || !_vibroButton || !_soundButton || !_closePauseButton)
        throw MisconfiguredData(*this, "every screen and button field must be set");
    // Has to come before the new subscriptions, which overwrite the ids it needs.
    Unsubscribe();
    _pauseScreen->gameObject().setActive(false);
    _pauseButton->InitializeValues();
    pauseSub_ =
        _pauseButton->PauseButtonPressedEvent.subscribe([this] { ChangePauseScreenState(); });
    _closePauseButton->InitializeValues();
    closeSub_ = _closePauseButton->PressedEvent.subscribe([this] { ChangePauseScreenState(); });
    // The button keeps its own copy of the state, so it is seeded from the player record; after
    // that both flip once per press and stay in step.
    _vibroButton->InitializeValues(player->IsVibroOn);
    vibroSub_ = _vibroButton->VibroButtonPressedEvent.subscribe([this] { ChangeVibroState(); });
    _soundButton->InitializeValues(player->IsSoundOn);
    soundSub_ = _soundButton->SoundButtonPressedEvent.subscribe([this] { ChangeSoundState(); });
    if (_restartButton) restartClick_.bind(*_restartButton, [this] { RestartLevel(); });
    if (_mapButton) {
        // The map is on the start screen, which the tutorial does not show.
        _mapButton->gameObject().setActive(player->WasTutorial);
        mapClick_.bind(*_mapButton, [this] { BackToMap(); });
    }
    if (_volumeDownButton) volumeDownClick_.bind(*_volumeDownButton, [this] { ChangeVolume(-1); });
    if (_volumeUpButton) volumeUpClick_.bind(*_volumeUpButton, [this] { ChangeVolume(1); });
    ShowVolume();
}

void PauseSystem::RestartLevel() {
    Bootstrap::GameRestart(0);
}

void PauseSystem::BackToMap() {
    // Asked for before the restart, so the request is in place when the next start comes.
    LevelMapSystem::OpenAtNextStart();
    Bootstrap::GameRestart(0);
}

// Treats the volume as a count of steps: with a step of 0.1 and a volume of 0.73, round(7.3) is 7,
// one press up makes it 8, and 0.8 is sent. ShowVolume then reads the value back, so the display
// follows what the service holds.
void PauseSystem::ChangeVolume(int steps) {
    auto* audio = engine().services().find<host::audio::AudioService>();
    // A step of 0 would divide by zero, and a negative one would swap up and down.
    if (!audio || _volumeStep <= 0) return;
    // Whole steps, so ten presses down from 1 land on 0 exactly.
    const float at = std::round(audio->playerVolume() / _volumeStep) + steps;
    audio->setPlayerVolume(at * _volumeStep);
    ShowVolume();
}

void PauseSystem::ShowVolume() {
    auto* audio = engine().services().find<host::audio::AudioService>();
    // With no audio service the bar and text show full volume.
    const float volume = audio ? audio->playerVolume() : 1;
    if (_volumeBar) _volumeBar->setValue(volume);
    // Rounded before the cast, which truncates: a product just under 70 would otherwise show as
    // 69.
    if (_volumeText)
        _volumeText->text =
            FormatLevelNumber(_volumeFormat, static_cast<int>(std::round(volume * 100)));
}

// An id of 0 stands for no subscription, so the first entry into the state touches no button, and
// zeroing the ids at the end makes a second call do nothing.
void PauseSystem::Unsubscribe() {
    if (pauseSub_) _pauseButton->PauseButtonPressedEvent.unsubscribe(pauseSub_);
    if (closeSub_) _closePauseButton->PressedEvent.unsubscribe(closeSub_);
    if (vibroSub_) _vibroButton->VibroButtonPressedEvent.unsubscribe(vibroSub_);
    if (soundSub_) _soundButton->SoundButtonPressedEvent.unsubscribe(soundSub_);
    pauseSub_ = closeSub_ = vibroSub_ = soundSub_ = 0;
}

// Serves both buttons: the new state is the opposite of the screen's own active flag, so there is
// no second flag to keep in step.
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
    player->IsSoundOn = !player->IsSoundOn;
}

void PauseSystem::ChangeVibroState() {
    player->IsVibroOn = !player->IsVibroOn;
}

// The required fields are the ones OnInit checks; the optional widgets are tested for null where
// they are used. The range keeps a level's step away from 0, which ChangeVolume could not divide
// by.
void PauseSystem::reflect(host::data::ClassBuilder<PauseSystem>& b) {
    b.field("_pauseScreen", &PauseSystem::_pauseScreen)
        .required()
        .field("_pauseButton", &PauseSystem::_pauseButton)
        .required()
        .field("_vibroButton", &PauseSystem::_vibroButton)
        .required()
        .field("_soundButton", &PauseSystem::_soundButton)
        .required()
        .field("_closePauseButton", &PauseSystem::_closePauseButton)
        .required()
        .field("_restartButton", &PauseSystem::_restartButton)
        .field("_mapButton", &PauseSystem::_mapButton)
        .field("_volumeDownButton", &PauseSystem::_volumeDownButton)
        .field("_volumeUpButton", &PauseSystem::_volumeUpButton)
        .field("_volumeBar", &PauseSystem::_volumeBar)
        .field("_volumeText", &PauseSystem::_volumeText)
        .field("_volumeFormat", &PauseSystem::_volumeFormat)
        .field("_volumeStep", &PauseSystem::_volumeStep)
        .range(0.01, 1);
}

}  // namespace Orvane
