/*
 * Draws one face for each mob the level asks for on entry, then passes the running scare total to
 * the screen each frame. Both steps reach the screen through screen(), which throws if the
 * reference is not set.
 */
#include "level/scared_mobs_showing_system.h"

#include <stdexcept>

#include "framework/game_data.h"
#include "level/current_level.h"

namespace Orvane {

void ScaredMobsShowingSystem::OnInit() {
    screen().DrawImgs(
        CurrentLevel(config.get(), *player, "ScaredMobsShowingSystem").MobsToScareForWin);
}

void ScaredMobsShowingSystem::OnUpdate() {
    // No change check is needed here, because the screen ignores a number it already shows.
    screen().UpdateDeadNumber(game->ScaredMobs);
}

MobsShowingScreen& ScaredMobsShowingSystem::screen() const {
    if (!_mobsShowingScreen)
        throw std::runtime_error("ScaredMobsShowingSystem on " + gameObject().path() +
                                 ": _mobsShowingScreen must be set");
    return *_mobsShowingScreen;
}

}  // namespace Orvane
