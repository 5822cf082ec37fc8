// StateBehaviour: game code attached by class name to an animator state; told each time the
// animator leaves that state. Each animator makes its own instances, so a behaviour may keep
// what it looked up. Register classes with registerBehaviour<T>(registry, "ClassName").
#pragma once

#include <string>
#include <string_view>

#include "host/core/shared.h"
#include "host/data/registry.h"

namespace host::anim {

class Animator;

class StateBehaviour : public host::Shared {
public:
    // Called once per exit of the state, in the Animation phase, after the animator has
    // switched to the next state. Not called when the animator's object is hidden.
    virtual void onStateExit(Animator& /*animator*/, std::string_view /*stateName*/) {}
};

// Makes class T (a StateBehaviour, default-constructible) available to set-ups as `name`.
template <class T>
void registerBehaviour(host::data::Registry& registry, std::string name) {
    static_assert(std::is_base_of_v<StateBehaviour, T>);
    if (registry.find<StateBehaviour>()) {
        registry.addShared<T, StateBehaviour>(std::move(name));
    } else {
        registry.addShared<T>(std::move(name));
    }
}

}  // namespace host::anim
