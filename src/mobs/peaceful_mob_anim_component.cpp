/*
 * Translates a mob's reactions into animator parameters. Walking and running are bools that hold
 * until they are set back, while the scare, coma, angry and destroy reactions fire triggers.
 * InitializeVariables must run before the rest, because they reach the animator through
 * animator(), which throws while it is unbound. Where a reaction has a list of triggers, pick
 * draws one anew on each call, so the same reaction can look different each time.
 */
#include "mobs/peaceful_mob_anim_component.h"

#include "framework/errors.h"
#include "host/anim/parameter_check.h"
#include "host/core/engine.h"
#include "host/core/game_object.h"

namespace Orvane {

void PeacefulMobAnimComponent::InitializeVariables() {
    _animator = &gameObject().requireComponent<host::anim::Animator>();
}

void PeacefulMobAnimComponent::StartWalkAnim() {
    animator().setBool(_walkBoolName, true);
}

void PeacefulMobAnimComponent::StopWalkAnim() {
    animator().setBool(_walkBoolName, false);
}

// Leaves the walk bool alone: the two bools are independent, so a caller that wants running alone
// must also call StopWalkAnim, as PeacefulMobComponent::StartRunning does.
void PeacefulMobAnimComponent::StartRunAnim() {
    animator().setBool(_runBoolName, true);
}

void PeacefulMobAnimComponent::StopRunAnim() {
    animator().setBool(_runBoolName, false);
}

void PeacefulMobAnimComponent::StartScareAnimation() {
    animator().setTrigger(pick(_scaredTriggerNameList, "_scaredTriggerNameList"));
}

void PeacefulMobAnimComponent::StartComaAnimation() {
    animator().setTrigger(_comaTriggerName);
}

void PeacefulMobAnimComponent::StartAngryAnimation() {
    animator().setTrigger(pick(_angryTriggerNameList, "_angryTriggerNameList"));
}

void PeacefulMobAnimComponent::StartDestroyAnimation() {
    animator().setTrigger(pick(_destroyTriggerNameList, "_destroyTriggerNameList"));
}

host::anim::Animator& PeacefulMobAnimComponent::animator() const {
    if (!_animator)
        throw BrokenInvariant("PeacefulMobAnimComponent on " + gameObject().path() +
                              " has no animator: InitializeVariables has not run");
    return *_animator;
}

const std::string& PeacefulMobAnimComponent::pick(const std::vector<std::string>& names,
                                                  const char* field) const {
    // Checked before the draw, because an empty list has no valid index to return.
    if (names.empty())
        throw MisconfiguredData("PeacefulMobAnimComponent on " + gameObject().path() + ": " +
                                field + " is empty");
    // For three names the call is range(0, 3), and the indexing relies on the upper bound being
    // left out, giving 0, 1 or 2. The result refers into the list itself, so it is valid only
    // while the list is unchanged.
    return names[static_cast<std::size_t>(engine().random().range(0, int(names.size())))];
}

void PeacefulMobAnimComponent::reflect(host::data::ClassBuilder<PeacefulMobAnimComponent>& b) {
    using host::anim::namesBoolParameter;
    using host::anim::namesTriggerParameter;
    // Declares the component that InitializeVariables later requires on the same object.
    b.needs<host::anim::Animator>();
    // The walk bool and the three lists are marked required; the run bool and the coma trigger are
    // not. Each name is checked against the kind of parameter it is used as, bool or trigger.
    b.field("_walkBoolName", &PeacefulMobAnimComponent::_walkBoolName)
        .required()
        .checkedBy(namesBoolParameter)
        .field("_runBoolName", &PeacefulMobAnimComponent::_runBoolName)
        .checkedBy(namesBoolParameter)
        .field("_comaTriggerName", &PeacefulMobAnimComponent::_comaTriggerName)
        .checkedBy(namesTriggerParameter)
        .field("_angryTriggerNameList", &PeacefulMobAnimComponent::_angryTriggerNameList)
        .checkedBy(namesTriggerParameter)
        .required()
        .field("_destroyTriggerNameList", &PeacefulMobAnimComponent::_destroyTriggerNameList)
        .checkedBy(namesTriggerParameter)
        .required()
        .field("_scaredTriggerNameList", &PeacefulMobAnimComponent::_scaredTriggerNameList)
        .checkedBy(namesTriggerParameter)
        .required();
}

}  // namespace Orvane
