// LevelSlider: how the scare slider swings in one level, set on the level's root in its data:
// a faster swing and a smaller green zone make the timing harder. A field left at 0 (or a
// level without the component) keeps the scene's value.
#pragma once

#include "framework/game_config.h"
#include "framework/player_data.h"
#include "host/core/component.h"
#include "host/data/registry.h"

namespace Orvane {

class ScareSlider;

class LevelSlider : public host::Component {
    HOST_COMPONENT(LevelSlider)

    // Gives the slider this level's speed and green zone; the fields left at 0 stay as the
    // slider has them.
    void ApplyTo(ScareSlider& slider) const;

    static void reflect(host::data::ClassBuilder<LevelSlider>& b) {
        // A swing slower than one every 12 s is no timing at all; eight a second is past
        // anyone's eye.
        b.field("SliderSpeed", &LevelSlider::SliderSpeed).range(0.5, 50, true);
        // The green part of the track, as a fraction of its width.
        b.field("GreenZoneSize", &LevelSlider::GreenZoneSize).range(0.05, 1, true);
    }

    float SliderSpeed = 0;    // radians per second; 0: the scene's
    float GreenZoneSize = 0;  // fraction of the track; 0: the scene's
};

// The LevelSlider on the root of the level being played (the level list's entry at the
// player's CurrentLevelIndex); null when there is none, or no such level.
const LevelSlider* CurrentLevelSlider(const GameConfig* config, const PlayerData& player);

}  // namespace Orvane
