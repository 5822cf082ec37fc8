// Rumble patterns as data, and a sequencer that steps through one; pure, so it is tested
// without a gamepad.
#pragma once

#include <span>

namespace app::frontend {

enum class RumbleKind { Success, Failure, RigidImpact, HeavyImpact };

struct RumblePulse {
    float low;      // low-frequency (heavy) motor, 0..1
    float high;     // high-frequency (light) motor, 0..1
    float seconds;  // how long the motors run
    float gap;      // silence after, seconds
};

std::span<const RumblePulse> rumblePattern(RumbleKind kind);

struct MotorLevels {
    float low = 0, high = 0;
    bool operator==(const MotorLevels&) const = default;
};

class RumbleSequencer {
public:
    void start(RumbleKind kind);  // replaces whatever was playing
    void stop();
    // Advances by dt seconds; returns the motor levels for the coming moment.
    MotorLevels advance(float dt);
    bool active() const { return !pulses_.empty(); }

private:
    std::span<const RumblePulse> pulses_;
    float time_ = 0;  // seconds into the current pulse (its run, then its gap)
};

}  // namespace app::frontend
