// The template of the level being played: the entry of the level list at the player's
// CurrentLevelIndex. The rules read its settings (MobsToScareForWin) from the template.
#pragma once

#include "framework/game_config.h"
#include "framework/player_data.h"

namespace Orvane {

// Throws naming `who` when the configuration has no level list, the index lies outside it
// or the entry is not set.
const LevelComponent& CurrentLevel(const GameConfig* config, const PlayerData& player,
                                   const char* who);

}  // namespace Orvane
