/*
 * Works out once per frame whether markers may show at all, then tests each place that has a
 * pointer by its distance to the monster.
 */
#include "hideplaces/hide_place_pointer_system.h"

#include "framework/errors.h"
#include "framework/game_data.h"
#include "hideplaces/hide_place_component.h"
#include "mobs/peaceful_mob_component.h"
#include "player/hideable_component.h"
#include "player/player_component.h"

namespace Orvane {

void HidePlacePointerSystem::OnUpdate() {
    PlayerComponent* monster = game->Player.get();
    if (!monster || !monster->HideableComponent)
        throw BrokenInvariant("HidePlacePointerSystem: no player loaded before the first frame");
    // Nobody can hide while someone is angry: the markers would promise what is refused.
    bool angry = false;
    for (const auto& mob : game->PeacefulMobList)
        if (mob && mob->IsAngry) angry = true;
    // Anger is folded into the hiding flag, so one angry mob anywhere turns off all pointers,
    // however near the monster is.
    const bool hiding = monster->HideableComponent->IsHiding || angry;
    const host::Vec3 monsterAt = monster->transform().position();
    for (auto& place : game->HidePlaceList) {
        if (!place || !place->Pointer()) continue;
        // The limit is inclusive: with the default of 7, a place offset by (2, 3, 6) is exactly 7
        // away and still shows.
        const bool show =
            !place->IsDestroyed && !hiding &&
            host::Vec3::distance(place->transform().position(), monsterAt) <= _appearDistance;
        // Both are no-ops unless the answer changed.
        if (show)
            place->ShowPointer();
        else
            place->DisablePointer();
    }
}

}  // namespace Orvane
