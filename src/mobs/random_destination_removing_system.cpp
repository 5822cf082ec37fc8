/*
 * Retires wander points beside wrecked hide places while enough remain for the mobs still
 * standing, counting both afresh each frame.
 */
#include "mobs/random_destination_removing_system.h"

#include "framework/game_data.h"
#include "hideplaces/hide_place_component.h"
#include "mobs/peaceful_mob_component.h"
#include "mobs/random_movement_destination_component.h"

namespace Orvane {

void RandomDestinationRemovingSystem::OnUpdate() {
    int free = 0;
    for (auto& point : game->RandomMovementDestList)
        if (point && !point->IsBlocked()) ++free;
    int passedOut = 0;
    for (auto& mob : game->PeacefulMobList)
        if (mob && mob->IsPassedOut()) ++passedOut;
    const int standing = static_cast<int>(game->PeacefulMobList.size()) - passedOut;

    for (auto& link : game->HidePlaceList) {
        // Tested before each removal with the updated count. With 6 free points and 4 standing
        // mobs, 5 > 4 allows one removal; then 4 > 4 fails and the pass ends.
        if (!(free - 1 > standing)) return;
        HidePlaceComponent* place = link.get();
        if (!place || !place->IsDestroyed || !place->CanRemoveNearDestination()) continue;
        place->RemoveNearRandomDestination();
        ++game->RandomDestBlockedNumber;
        --free;
    }
}

}  // namespace Orvane
