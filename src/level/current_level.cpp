/*
 * Turns the player's CurrentLevelIndex into a reference to the configuration's own entry, no copy,
 * checking each step on the way and throwing at the first that fails.
 */
#include "level/current_level.h"

#include <fmt/format.h>

#include "framework/errors.h"

namespace Orvane {

const LevelComponent& CurrentLevel(const GameConfig* config, const PlayerData& player,
                                   const char* who) {
    if (!config || !config->LevelContainer)
        throw MisconfiguredData(fmt::format("{}: the configuration has no LevelContainer", who));
    const auto& levels = config->LevelContainer->Levels;
    const int index = player.CurrentLevelIndex;
    // The size is cast so the comparison stays signed. An empty list fails here for index 0 too,
    // since 0 >= 0.
    if (index < 0 || index >= static_cast<int>(levels.size()))
        throw BrokenInvariant(fmt::format("{}: CurrentLevelIndex {} is outside the {} levels of {}",
                                          who, index, levels.size(),
                                          config->LevelContainer->assetPath));
    const LevelComponent* level = levels[index].get();
    if (!level) throw MisconfiguredData(fmt::format("{}: level {} is not set", who, index));
    return *level;
}

}  // namespace Orvane
