// Loading of the monster: PlayerLoadingSystem finds it and fetches its parts;
// PlayerAnimationLoadingSystem then readies its animation (it must come after).
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"

namespace Orvane {

class PlayerLoadingSystem : public GameSystem, public IIniting {
    HOST_COMPONENT(PlayerLoadingSystem)
    // GameData.Player := the first active PlayerComponent; throws when the level has none.
    void OnInit() override;
};

class PlayerAnimationLoadingSystem : public GameSystem, public IIniting {
    HOST_COMPONENT(PlayerAnimationLoadingSystem)
    void OnInit() override;
};

}  // namespace Orvane
