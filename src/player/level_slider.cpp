/*
 * Finds the current level's settings and copies only the positive ones onto the slider.
 */
#include "player/level_slider.h"

#include "host/core/game_object.h"
#include "player/scare_slider.h"

namespace Orvane {

void LevelSlider::ApplyTo(ScareSlider& slider) const {
    if (SliderSpeed > 0) slider._sliderSpeed = SliderSpeed;
    // The slider keeps the remainder of the track: a green zone of 0.25 is stored as 0.75.
    if (GreenZoneSize > 0) slider._greenRedSlider = 1 - GreenZoneSize;
}

const LevelSlider* CurrentLevelSlider(const GameConfig* config, const PlayerData& player) {
    if (!config || !config->LevelContainer) return nullptr;
    const auto& levels = config->LevelContainer->Levels;
    const int index = player.CurrentLevelIndex;
    // The range test must come before the entry is read; with 3 levels, index 3 gives null.
    if (index < 0 || index >= static_cast<int>(levels.size()) || !levels[index]) return nullptr;
    return levels[index]->gameObject().getComponent<LevelSlider>();
}

}  // namespace Orvane
