// Per-frame wandering: RandomMovingControlSystem advances every wander timer and arrival
// test; RandomMovementSystem hands a ready mob a free point (a cyclic scan from a random
// start) or a wait drawn from the point it stands at.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"

namespace Orvane {

class RandomMovementComponent;

class RandomMovingControlSystem : public GameSystem, public IUpdating {
    HOST_COMPONENT(RandomMovingControlSystem)
    void OnUpdate() override;
};

class RandomMovementSystem : public GameSystem, public IUpdating {
    HOST_COMPONENT(RandomMovementSystem)
    void OnUpdate() override;

private:
    // The first free point from a random start, or none after an error and a quit request.
    void GiveDestination(RandomMovementComponent& wanderer);
};

}  // namespace Orvane
