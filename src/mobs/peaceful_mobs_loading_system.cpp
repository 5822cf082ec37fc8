/*
 * Rebuilds the shared mob list from the scene and prepares each mob, so that systems reading the
 * list find bound parts.
 */
#include "mobs/peaceful_mobs_loading_system.h"

#include "framework/game_data.h"
#include "framework/player_data.h"
#include "host/core/scene.h"
#include "mobs/peaceful_mob_component.h"

namespace Orvane {

void PeacefulMobsLoadingSystem::OnInit() {
    // Emptied first so no earlier entries remain beside the new ones.
    game->PeacefulMobList.clear();
    for (auto* mob : scene().findAll<PeacefulMobComponent>())
        game->PeacefulMobList.emplace_back(mob);
    for (auto& mob : game->PeacefulMobList) {
        mob->InitializeVariables();
        mob->SetIsSoundOn(player->IsSoundOn);
    }
}

}  // namespace Orvane
