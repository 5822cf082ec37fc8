/*
 * Keeps a list of running animators and advances them from a hook in the Animation phase.
 * Animators join through add() when enabled, and update() drops the inactive ones after each pass,
 * so they need not unregister. createBehaviour() stands apart from that loop: an animator calls it
 * while preparing, once for each behaviour class of each state.
 */
#include "host/anim/animation_service.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "host/anim/animator.h"
#include "host/anim/state_behaviour.h"
#include "host/core/engine.h"
#include "host/data/registry.h"

namespace host::anim {

AnimationService& AnimationService::install(Engine& engine, const host::data::Registry* registry) {
    auto& service = engine.services().emplace<AnimationService>(registry);
    // The hook holds references, so engine and service must both outlive it.
    engine.addHook(FramePhase::Animation,
                   [&engine, &service] { service.update(engine.time().deltaTime); });
    return service;
}

AnimationService::AnimationService(const host::data::Registry* registry)
    : registry_(registry ? registry : &host::data::Registry::global()) {}

std::shared_ptr<StateBehaviour> AnimationService::createBehaviour(
    std::string_view className) const {
    const host::data::ClassDesc* desc = registry_->find(className);
    if (!desc || !desc->isShared || !desc->createShared)
        throw std::runtime_error("state behaviour class '" + std::string(className) +
                                 "' is not registered");
    auto behaviour = std::dynamic_pointer_cast<StateBehaviour>(desc->createShared());
    if (!behaviour)
        throw std::runtime_error("class '" + std::string(className) + "' is not a state behaviour");
    return behaviour;
}

void AnimationService::add(Animator& animator) {
    // An animator hidden and shown again between two passes is still listed; a second entry would
    // advance it twice a frame.
    for (auto& a : animators_)
        if (a.get() == &animator) return;
    animators_.emplace_back(&animator);
}

// Loops by index because add() may grow the vector during advance(), which would invalidate
// iterators.
void AnimationService::update(float dt) {
    // Animators shown by a behaviour during this pass join it at the end.
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i].get();
        if (a && a->isActiveAndEnabled()) a->advance(dt);
    }
    std::erase_if(animators_,
                  [](const Ref<Animator>& a) { return !a || !a->isActiveAndEnabled(); });
}

}  // namespace host::anim
