#include "level/scared_mobs_showing_system.h"

#include <algorithm>

#include "framework/errors.h"
#include "framework/game_data.h"
#include "level/current_level.h"

namespace Orvane {

void ScaredMobsShowingSystem::OnInit() {
    const LevelComponent& level = CurrentLevel(config.get(), *player, "ScaredMobsShowingSystem");
    // The guided tutorial ends with its one scare: the row shows the goal the player has.
    const bool guided = level.IsTutorial && !player->WasTutorial;
    screen().DrawImgs(guided ? std::min(level.MobsToScareForWin, 1) : level.MobsToScareForWin);
}

void ScaredMobsShowingSystem::OnUpdate() {
    // No change check is needed here, because the screen ignores a number it already shows.
    screen().UpdateDeadNumber(game->ScaredMobs);
}

MobsShowingScreen& ScaredMobsShowingSystem::screen() const {
    if (!_mobsShowingScreen) throw MisconfiguredData(*this, "_mobsShowingScreen must be set");
    return *_mobsShowingScreen;
}

}  // namespace Orvane
