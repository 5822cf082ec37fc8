/*
 * Runs a jump-out animation and holds the list of mobs it is aimed at. Starting switches the
 * object on, fires the trigger and turns the listed mobs towards it; stopping switches it off and
 * empties the list. ScaredMobs must therefore be filled anew before each start.
 */
#include "player/scare_anim_component.h"

#include "host/anim/parameter_check.h"
#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "mobs/peaceful_mob_component.h"
#include "player/hideable_component.h"

namespace Orvane {

void ScareAnimComponent::InitializeValues() {
    _animator = &gameObject().requireComponent<host::anim::Animator>();
    // Room for everyone in the room at once, so a scare in play grows no list.
    ScaredMobs.reserve(scene().findAll<PeacefulMobComponent>(true).size());
    gameObject().setActive(false);
}

void ScareAnimComponent::StartScareAnimation() {
    // A second start is ignored until StopScareAnimation() clears the flag.
    if (_isScaring) return;
    gameObject().setActive(true);
    _animator->setTrigger(ScareAnimTriggerName);
    _isScaring = true;
    for (auto& mob : ScaredMobs)
        if (mob) mob->RotateToTransform(transform());
}

void ScareAnimComponent::StopScareAnimation() {
    _isScaring = false;
    gameObject().setActive(false);
    ScaredMobs.clear();
}

void ScareAnimComponent::reflect(host::data::ClassBuilder<ScareAnimComponent>& b) {
    b.needs<host::anim::Animator>();
    b.field("ScareAnimTriggerName", &ScareAnimComponent::ScareAnimTriggerName)
        .checkedBy(host::anim::namesTriggerParameter);
}

}  // namespace Orvane
