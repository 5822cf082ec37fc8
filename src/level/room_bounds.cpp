/*
 * Merges the world-space boxes of a level's solid colliders into one box, and returns an empty
 * optional when none qualifies.
 */
#include "level/room_bounds.h"

#include "host/nav/navigation_agent.h"
#include "host/physics/collider.h"

namespace Orvane {

std::optional<host::render::ViewBox> roomBounds(const host::GameObject& level) {
    std::optional<host::render::ViewBox> box;
    for (host::physics::Collider* c : level.getComponentsInChildren<host::physics::Collider>()) {
        // Walkers are recognised by a NavigationAgent beside the collider; counting them would
        // make the box depend on where they stand.
        if (c->isTrigger || !c->enabled() || c->getComponent<host::nav::NavigationAgent>())
            continue;
        const host::physics::WorldShape s = c->worldShape();
        // The first collider sets the box outright. Growing from a zero box would pull in the
        // origin: a room from x 10 to 14 would become 0 to 14.
        if (!box)
            box = host::render::ViewBox{s.aabbMin, s.aabbMax};
        else
            box = host::render::ViewBox{host::Vec3::min(box->min, s.aabbMin),
                                        host::Vec3::max(box->max, s.aabbMax)};
    }
    return box;
}

}  // namespace Orvane
