/*
 * Turns the end of an animator state into a call on the mob: both exit handlers fetch it through
 * Mob and tell it which animation stopped.
 */
#include "mobs/mob_animation_behaviours.h"

#include "framework/errors.h"
#include "host/anim/animator.h"
#include "host/core/game_object.h"
#include "mobs/peaceful_mob_component.h"

namespace Orvane {

PeacefulMobComponent& MobStateBehaviour::Mob(host::anim::Animator& animator) {
    // The flag records that the search was made, not that it succeeded: after a failed search,
    // later calls skip it and still reach the throw below.
    if (!didGetMobComponent) {
        mobComponent = animator.gameObject().getComponent<PeacefulMobComponent>();
        didGetMobComponent = true;
    }
    if (!mobComponent)
        throw MisconfiguredData("mob state behaviour on " + animator.gameObject().path() +
                                ": the object has no PeacefulMobComponent");
    return *mobComponent;
}

void AngryAnimationEndsBehaviour::onStateExit(host::anim::Animator& animator, std::string_view) {
    Mob(animator).StoppedAngryAnimation();
}

void DestroyAnimationEndBehaviour::onStateExit(host::anim::Animator& animator, std::string_view) {
    Mob(animator).StoppedDestroyingAnimation();
}

}  // namespace Orvane
