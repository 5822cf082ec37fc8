// RandomMovementDestinationComponent: a point mobs wander to. Held by at most one mob at a
// time (occupied); blocked for the rest of the level once withdrawn beside a wrecked place.
// RouteDestinationComponent is a plain marker no rule reads.
#pragma once

#include "host/core/component.h"
#include "host/core/math.h"
#include "host/data/registry.h"

namespace Orvane {

class RandomMovementDestinationComponent : public host::Component {
    HOST_COMPONENT(RandomMovementDestinationComponent)

    void Occupy() { _isOccupied = true; }
    void Release() { _isOccupied = false; }
    void Block() { _isBlocked = true; }
    bool IsOccupied() const { return _isOccupied; }
    bool IsBlocked() const { return _isBlocked; }
    host::Vec2 WaitingTimeRange() const { return _waitingTimeRange; }

    static void reflect(host::data::ClassBuilder<RandomMovementDestinationComponent>& b) {
        b.field("_isOccupied", &RandomMovementDestinationComponent::_isOccupied)
            .field("_isBlocked", &RandomMovementDestinationComponent::_isBlocked)
            .field("_waitingTimeRange", &RandomMovementDestinationComponent::_waitingTimeRange);
    }

    bool _isOccupied = false;
    bool _isBlocked = false;
    host::Vec2 _waitingTimeRange{};  // level data: x min, y max seconds
};

class RouteDestinationComponent : public host::Component {
    HOST_COMPONENT(RouteDestinationComponent)

    static void reflect(host::data::ClassBuilder<RouteDestinationComponent>&) {}
};

}  // namespace Orvane
