// RandomDestinationRemovingSystem: each frame, takes the free point beside a wrecked hide
// place out of use, one point per place at most, while more unblocked points than standing
// mobs plus one remain.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"

namespace Orvane {

class RandomDestinationRemovingSystem : public GameSystem, public IUpdating {
    HOST_COMPONENT(RandomDestinationRemovingSystem)
    void OnUpdate() override;
};

}  // namespace Orvane
