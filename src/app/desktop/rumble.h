// Gamepad rumble through SDL game controllers. Plays short patterns (success, failure,
// rigid and heavy impact) on every connected controller with motors; does nothing without
// one. Needs SDL's game controller subsystem (the Window starts it and opens controllers).
// Does not support: trigger rumble, per-player targeting, haptic devices that are not
// game controllers.
#pragma once

#include "app/frontend/rumble_patterns.h"

namespace app::frontend {

class Rumble {
public:
    void play(RumbleKind kind) { sequencer_.start(kind); }
    // 0..1: the player's rumble strength, scaling both motors.
    void setStrength(float strength);
    void stopAll();
    // Once a frame: dt in real seconds.
    void frame(float dt);

private:
    void apply(MotorLevels levels, unsigned durationMs);

    RumbleSequencer sequencer_;
    MotorLevels last_;
    float strength_ = 1;
};

}  // namespace app::frontend
