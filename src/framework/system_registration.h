// How the game's components and systems join the class registry. addSystem<T>(r) names GameSystem
// (or a registered system class) as its base, so the injection reaches the player, config and game
// fields; a system registered another way is refused when its scene starts, by name, instead
// of running with null records.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "framework/game_system.h"
#include "host/data/field_walk.h"
#include "host/data/registry.h"

namespace Orvane {

// How a component of the game joins the class registry: a copy of it (a level made from its
// template, a prefab's instance) is a fresh object given the settings its description lists,
// then its copiedFrom hook if it has one; run-time state starts afresh.
template <class T, class Base = void>
host::data::ClassDesc& addComponent(host::data::Registry& r, std::string name = T::kClassName) {
    host::data::ClassDesc& d = r.addComponent<T, Base>(std::move(name));
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        host::data::copyThroughDescription<T>(d);
    return d;
}

template <class T, class Base = GameSystem>
host::data::ClassDesc& addSystem(host::data::Registry& r, std::string name = T::kClassName) {
    static_assert(std::is_base_of_v<GameSystem, Base> && std::is_base_of_v<Base, T>,
                  "a system's registered base is GameSystem or another system");
    return addComponent<T, Base>(r, std::move(name));
}

// The registered class of a component: its own, or for a class that is not registered itself
// (one made in code) the deepest registered class it is an instance of; null when none.
const host::data::ClassDesc* registeredClassOf(const host::Component& component,
                                               const host::data::Registry& registry);

// Throws std::logic_error naming the system's class and object when its registered class does
// not descend from GameSystem, so the injection would leave player, config and game null.
void RequireSystemRegistration(const GameSystem& system, const host::data::Registry& registry);

}  // namespace Orvane
