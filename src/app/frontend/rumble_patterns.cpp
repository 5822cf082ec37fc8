/*
 * Plays a pattern by keeping a view of the pulses still to come, with the current one at the
 * front. advance() moves the clock, drops finished pulses and reads the levels off the front; an
 * empty view means idle.
 */
#include "app/frontend/rumble_patterns.h"

namespace app::frontend {

namespace {

// Success: two light rising taps. Failure: one long low buzz. Rigid: a crisp short knock.
// Heavy: a strong thump that tails off.
constexpr RumblePulse kSuccess[] = {{0.15f, 0.45f, 0.06f, 0.06f}, {0.2f, 0.7f, 0.09f, 0}};
constexpr RumblePulse kFailure[] = {{0.7f, 0.2f, 0.35f, 0}};
constexpr RumblePulse kRigid[] = {{0.3f, 0.9f, 0.05f, 0}};
constexpr RumblePulse kHeavy[] = {{1.0f, 0.6f, 0.12f, 0}, {0.45f, 0.2f, 0.15f, 0}};

}  // namespace

std::span<const RumblePulse> rumblePattern(RumbleKind kind) {
    switch (kind) {
        case RumbleKind::Success:
            return kSuccess;
        case RumbleKind::Failure:
            return kFailure;
        case RumbleKind::RigidImpact:
            return kRigid;
        case RumbleKind::HeavyImpact:
            return kHeavy;
    }
    return {};
}

void RumbleSequencer::start(RumbleKind kind) {
    // The view needs no copy, as the pattern tables live for the whole program.
    pulses_ = rumblePattern(kind);
    time_ = 0;
}

void RumbleSequencer::stop() {
    pulses_ = {};
    time_ = 0;
}

MotorLevels RumbleSequencer::advance(float dt) {
    // A negative dt counts as zero, so time never runs backwards.
    time_ += dt > 0 ? dt : 0;
    while (!pulses_.empty() && time_ >= pulses_.front().seconds + pulses_.front().gap) {
        // The remainder carries over, so a long frame keeps the rhythm: Success advanced by 0.13
        // drops the first pulse (0.06 + 0.06) and is 0.01 into the second.
        time_ -= pulses_.front().seconds + pulses_.front().gap;
        pulses_ = pulses_.subspan(1);
    }
    if (pulses_.empty()) return {};
    const RumblePulse& p = pulses_.front();
    // Within a gap the levels are zero while active() stays true.
    return time_ < p.seconds ? MotorLevels{p.low, p.high} : MotorLevels{};
}

}  // namespace app::frontend
