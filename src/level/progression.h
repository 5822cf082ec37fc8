// The progression rule: which level follows a won one, and the progression name the
// analytics events carry.
#pragma once

#include <string>

#include "framework/game_config.h"
#include "framework/player_data.h"
#include "host/core/random.h"

namespace Orvane {

// Progression name used once every level has been played and levels are picked at random.
inline constexpr const char* kRandomLevelProgression = "Random Level. All levels are complited.";

// For Start and Complete: the random-mode name while IsLevelRandom, else the level index.
std::string LevelProgression(const PlayerData& player);
// For Fail: always the level index.
std::string LevelIndexProgression(const PlayerData& player);

// The index to play after winning level player.CurrentLevelIndex. Sequential up to the last
// level, which switches player.IsLevelRandom on for good; then a random draw that walks
// upward (wrapping from the last index to 0) past tutorial levels and the current one. When
// no other non-tutorial level exists the current level is played again. Throws when the
// list is empty or the current index lies outside it.
int NextLevelIndex(const LevelContainer& levels, PlayerData& player, host::Random& random);
// The random-mode walk from draw: the first index at or after it, wrapping past the end, that
// is neither a tutorial level nor current; current when there is none.
int WalkToPlayableLevel(const LevelContainer& levels, int current, int draw);

}  // namespace Orvane
