#include "app/desktop/rumble.h"

#include <SDL.h>

#include "host/core/math.h"

namespace app::frontend {

namespace {
// Each command keeps the motors running a little past the next frame, so a late frame does
// not leave a gap; the pattern's own silences send an explicit zero.
constexpr unsigned kHoldMs = 100;
}  // namespace

void Rumble::apply(MotorLevels levels, unsigned durationMs) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c =
            SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (!c) continue;  // not opened by the window yet
        SDL_GameControllerRumble(c, Uint16(levels.low * strength_ * 0xFFFF),
                                 Uint16(levels.high * strength_ * 0xFFFF), durationMs);
    }
    last_ = levels;
}

void Rumble::setStrength(float strength) {
    strength_ = host::clamp01(strength);
}

void Rumble::frame(float dt) {
    if (!sequencer_.active() && last_ == MotorLevels{}) return;
    MotorLevels levels = sequencer_.advance(dt);
    if (levels == last_ && levels == MotorLevels{}) return;
    apply(levels, kHoldMs);
}

void Rumble::stopAll() {
    sequencer_.stop();
    apply({}, 0);
}

}  // namespace app::frontend
