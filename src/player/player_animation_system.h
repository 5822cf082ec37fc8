// PlayerAnimationSystem: each frame, the walk flag follows PlayerComponent::IsMoving, also
// while the monster is hidden.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"

namespace Orvane {

class PlayerAnimationSystem : public GameSystem, public IUpdating {
    HOST_COMPONENT(PlayerAnimationSystem)
    void OnUpdate() override;
};

}  // namespace Orvane
