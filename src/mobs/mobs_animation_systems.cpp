/*
 * Prepares the mobs' animation components, then keeps their walk animation in step with what each
 * mob in the game data's list is doing. The update needs every listed mob to have its movement and
 * animation links set already.
 */
#include "mobs/mobs_animation_systems.h"

#include "framework/errors.h"
#include "framework/game_data.h"
#include "host/core/scene.h"
#include "mobs/peaceful_mob_anim_component.h"
#include "mobs/peaceful_mob_component.h"
#include "mobs/random_movement_component.h"

namespace Orvane {

void MobsAnimationLoadingSystem::OnInit() {
    for (auto* anim : scene().findAll<PeacefulMobAnimComponent>()) anim->InitializeVariables();
}

void MobsMoveAnimationSystem::OnUpdate() {
    for (auto& link : game->PeacefulMobList) {
        PeacefulMobComponent* mob = link.get();
        if (!mob) continue;
        RandomMovementComponent* wander = mob->RandomMovementComponent.get();
        PeacefulMobAnimComponent* anim = mob->AnimComponent.get();
        if (!wander || !anim)
            throw BrokenInvariant("MobsMoveAnimationSystem: " + mob->gameObject().path() +
                                  " is not initialised; PeacefulMobsLoadingSystem must run first");
        // Tested before waiting, so a mob sent to wreck a place walks even if its wandering is in
        // the waiting phase.
        if (wander->IsMoving() || mob->IsGoToDestroy) {
            anim->StartWalkAnim();
        } else if (wander->IsWaiting()) {
            anim->StopWalkAnim();
        }
    }
}

}  // namespace Orvane
