// LevelStarRule: how a won level earns its second and third star, set on the level's root in
// its data. A level without it earns them by the defaults: no hide place wrecked, and a third
// of the time limit left.
#pragma once

#include <cstdint>

#include "host/core/component.h"
#include "host/data/registry.h"

namespace Orvane {

class LevelStarRule : public host::Component {
    HOST_COMPONENT(LevelStarRule)

    static constexpr std::int32_t kWreckedAtMost = 0;
    static constexpr float kTimeLeftAtLeast = 1.0f / 3.0f;

    static void reflect(host::data::ClassBuilder<LevelStarRule>& b) {
        // A level holds at most a hundred hide places (the level rules' bound on counts).
        b.field("WreckedAtMost", &LevelStarRule::WreckedAtMost).range(0, 100);
        // A share of the level's time limit; 0 gives the star to every win.
        b.field("TimeLeftAtLeast", &LevelStarRule::TimeLeftAtLeast).range(0, 1);
    }

    // The second star: at most this many hide places wrecked when the level is won.
    std::int32_t WreckedAtMost = kWreckedAtMost;
    // The third star: at least this share of the time limit left when the level is won.
    float TimeLeftAtLeast = kTimeLeftAtLeast;
};

}  // namespace Orvane
