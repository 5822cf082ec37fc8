/*
 * Starts a mob's anger by matching it with a hide place. A mob qualifies while IsAngry is set and
 * IsBecameAngry is not; BecomeAngry sets the second flag, so the match is made once per fit of
 * anger. It also sets ShouldBeDestroyed on the place, and NearestUnclaimedPlace skips such places,
 * so two mobs angered in the same frame get different ones.
 */
#include "mobs/peaceful_mob_angry_system.h"

#include "framework/errors.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "hideplaces/hide_place_component.h"
#include "host/core/engine.h"
#include "host/nav/navigation_obstacle.h"
#include "host/nav/navigation_surface.h"
#include "mobs/peaceful_mob_component.h"

namespace Orvane {

void PeacefulMobAngrySystem::OnUpdate() {
    for (auto& link : game->PeacefulMobList) {
        PeacefulMobComponent* mob = link.get();
        if (!mob) continue;
        // Handed over before the skip below, so calm and scared mobs follow a changed setting too.
        mob->SetIsSoundOn(player->IsSoundOn);
        mob->SetIsVibroOn(player->IsVibroOn);
        if (!mob->IsAngry || mob->IsBecameAngry || mob->IsScared) continue;

        HidePlaceComponent* target = NearestUnclaimedPlace(*mob);
        if (!target) {
            mob->BecomeAngry(nullptr);
            continue;
        }
        host::nav::NavigationObstacle* obstacle = target->NavMeshObstacle();
        if (!obstacle)
            throw BrokenInvariant("PeacefulMobAngrySystem: hide place " +
                                  target->gameObject().path() +
                                  " has no navigation obstacle; it is not initialised");
        host::nav::NavigationSurface* surface = game->NavigationSurface.get();
        if (!surface) throw BrokenInvariant("PeacefulMobAngrySystem: no navigation surface loaded");
        // Carving goes off before the bake so that the new mesh is built without this obstacle's
        // cut. The mob asks for its path later, in StoppedAngryAnimation, and so gets it on the
        // rebuilt mesh.
        obstacle->setCarving(false);
        surface->buildNavMesh();
        mob->BecomeAngry(target);
        engine().trace().emit("mob_angry", {}, [&] {
            return nlohmann::json{{"object", mob->gameObject().path()},
                                  {"place", target->gameObject().path()}};
        });
    }
}

HidePlaceComponent* PeacefulMobAngrySystem::NearestUnclaimedPlace(
    const PeacefulMobComponent& mob) const {
    const host::Vec3 at = mob.transform().position();
    HidePlaceComponent* nearest = nullptr;
    float nearestDistance = 0;
    for (auto& link : game->HidePlaceList) {
        HidePlaceComponent* place = link.get();
        if (!place || place->ShouldBeDestroyed) continue;
        const float distance = host::Vec3::distance(place->transform().position(), at);
        // The null test admits the first candidate, since no distance is below the starting 0. For
        // distances 7, 4 and 4 the second place is returned.
        if (!nearest || distance < nearestDistance) {
            nearest = place;
            nearestDistance = distance;
        }
    }
    return nearest;
}

}  // namespace Orvane
