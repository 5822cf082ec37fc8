/*
 * Refuses a gameplay system whose registered class does not descend from GameSystem. The class is
 * found by registeredClassOf, first by exact match and then by the closest registered ancestor,
 * and its base chain is then tested.
 */
#include "framework/system_registration.h"

#include <stdexcept>

#include "host/core/game_object.h"

namespace Orvane {

namespace {

// Counts the class itself, so a class without a base gives 1 and one derived directly from it
// gives 2.
int depth(const host::data::ClassDesc& d) {
    int n = 0;
    for (const host::data::ClassDesc* c = &d; c; c = c->base) ++n;
    return n;
}

}  // namespace

const host::data::ClassDesc* registeredClassOf(const host::Component& component,
                                               const host::data::Registry& registry) {
    if (const host::data::ClassDesc* exact = registry.classOf(component)) return exact;
    auto* c = const_cast<host::Component*>(&component);
    const host::data::ClassDesc* best = nullptr;
    // A component of an unregistered subclass of TapToStartScreen matches both UIScreen and
    // TapToStartScreen; the latter is one deeper and wins. On equal depth the earlier entry stays.
    for (auto& d : registry.classes())
        if (d->isComponent && d->selfOfComponent && d->selfOfComponent(c) &&
            (!best || depth(*d) > depth(*best)))
            best = d.get();
    return best;
}

void RequireSystemRegistration(const GameSystem& system, const host::data::Registry& registry) {
    const host::data::ClassDesc* base = registry.find<GameSystem>();
    if (!base) throw std::logic_error("GameSystem is not registered: register the framework first");
    const host::data::ClassDesc* own = registeredClassOf(system, registry);
    if (own && own->isA(*base)) return;
    // With no registered class at all, the component's own class name goes into the message.
    const std::string name = own ? own->name : system.className();
    throw std::logic_error("system " + name + " on " + system.gameObject().path() +
                           " is registered without its base GameSystem, so it would get no "
                           "player, config or game; register it with addSystem<" +
                           system.className() + ">(registry)");
}

}  // namespace Orvane
