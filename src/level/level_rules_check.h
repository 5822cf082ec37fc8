// The rules of a level against what the level holds, checked with its file (--check-data and
// before play): a level that passes can be won and lost in play.
#pragma once

#include "framework/game_config.h"
#include "host/data/component_check.h"

namespace Orvane {

// A time limit above zero, a required scare count from 1 to the number of people, at least
// one hide place, more free destinations than people who wander, a monster and a navigation
// surface; a tutorial level also its tutorial and its arrow.
void checkLevelRules(const LevelComponent& level, host::data::ComponentCheck& check);

}  // namespace Orvane
