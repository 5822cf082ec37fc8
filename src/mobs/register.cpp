/*
 * Hands the registry one entry for each mob class in a single straight pass, with no conditions
 * and no state kept here. Plain components come first, then the systems, then the animator-state
 * behaviours, which go through a different call.
 */
#include "mobs/register.h"

#include "framework/game_system.h"
#include "framework/system_registration.h"
#include "host/anim/state_behaviour.h"
#include "mobs/mob_animation_behaviours.h"
#include "mobs/mob_emotion_component.h"
#include "mobs/mobs_animation_systems.h"
#include "mobs/mobs_vision_system.h"
#include "mobs/peaceful_mob_angry_system.h"
#include "mobs/peaceful_mob_anim_component.h"
#include "mobs/peaceful_mob_component.h"
#include "mobs/peaceful_mobs_loading_system.h"
#include "mobs/random_destination_removing_system.h"
#include "mobs/random_movement_component.h"
#include "mobs/random_movement_destination_component.h"
#include "mobs/random_movement_loading.h"
#include "mobs/random_movement_systems.h"
#include "mobs/spotted_cue.h"
#include "mobs/visability_component.h"
#include "mobs/vision_draw_component.h"

namespace Orvane::mobs {

// A class is named here as a template argument, so a new one needs both its header above and a
// line in this function. RouteDestinationComponent has no header of its own: it comes with
// RandomMovementDestinationComponent.
void registerClasses(host::data::Registry& r) {
    addComponent<VisionDrawComponent>(r);
    addComponent<RandomMovementComponent>(r);
    addComponent<RandomMovementDestinationComponent>(r);
    addComponent<RouteDestinationComponent>(r);
    addComponent<PeacefulMobAnimComponent>(r);
    addComponent<MobEmotionComponent>(r);
    addComponent<VisabilityComponent>(r);
    addComponent<PeacefulMobComponent>(r);
    addComponent<SpottedCue>(r);
    // From here on GameSystem is passed as a second type, which sets the systems apart from the
    // plain components above.
    addComponent<RandomMovementLoading, GameSystem>(r);
    addComponent<RandomMovingCorrectnessCheckingSystem, GameSystem>(r);
    addComponent<RandomMovingControlSystem, GameSystem>(r);
    addComponent<RandomMovementSystem, GameSystem>(r);
    addComponent<RandomDestinationRemovingSystem, GameSystem>(r);
    addComponent<MobsAnimationLoadingSystem, GameSystem>(r);
    addComponent<MobsMoveAnimationSystem, GameSystem>(r);
    addComponent<MobsVisionSystem, GameSystem>(r);
    addComponent<PeacefulMobsLoadingSystem, GameSystem>(r);
    addComponent<PeacefulMobAngrySystem, GameSystem>(r);
    // Behaviours are registered under a written-out string, so renaming the class does not change
    // the registered name.
    host::anim::registerBehaviour<AngryAnimationEndsBehaviour>(r, "AngryAnimationEndsBehaviour");
    host::anim::registerBehaviour<DestroyAnimationEndBehaviour>(r, "DestroyAnimationEndBehaviour");
}

}  // namespace Orvane::mobs
