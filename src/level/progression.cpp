/*
 * Names a level for analytics and picks the one to play next, in list order at first and by a
 * random draw once the last level has been won.
 */
#include "level/progression.h"

#include <fmt/format.h>

#include "framework/errors.h"

namespace Orvane {

std::string LevelProgression(const PlayerData& player) {
    return player.IsLevelRandom ? kRandomLevelProgression : LevelIndexProgression(player);
}

std::string LevelIndexProgression(const PlayerData& player) {
    return std::to_string(player.CurrentLevelIndex);
}

int NextLevelIndex(const LevelContainer& levels, PlayerData& player, host::Random& random) {
    const int n = static_cast<int>(levels.Levels.size());
    const int current = player.CurrentLevelIndex;
    if (n == 0) throw MisconfiguredData("next level: the level list is empty");
    if (current < 0 || current >= n)
        throw BrokenInvariant(
            fmt::format("next level: CurrentLevelIndex {} is outside the {} levels", current, n));

    // Set before the test below, so winning the last level already leads to a draw instead of
    // index n.
    if (current == n - 1) player.IsLevelRandom = true;
    if (!player.IsLevelRandom) return current + 1;

    return WalkToPlayableLevel(levels, current, random.range(0, n));
}

// draw must lie from 0 to n - 1, as it indexes the list unchecked. With 5 levels, current 4, draw
// 4 and a tutorial at 0, the walk passes 4 and 0 and returns 1.
int WalkToPlayableLevel(const LevelContainer& levels, int current, int draw) {
    const int n = static_cast<int>(levels.Levels.size());
    int i = draw;
    for (int tried = 0; tried < n; ++tried, i = (i + 1) % n) {
        const LevelComponent* level = levels.Levels[i].get();
        if (!level) throw MisconfiguredData(fmt::format("next level: level {} is not set", i));
        if (i != current && !level->IsTutorial) return i;
    }
    return current;
}

}  // namespace Orvane
