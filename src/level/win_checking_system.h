// WinCheckingSystem: each frame of play, wins the level once enough mobs are scared and the
// monster is out in the open. Off until the tutorial has been done.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"

namespace Orvane {

class WinCheckingSystem : public GameSystem, public IUpdating {
    HOST_COMPONENT(WinCheckingSystem)
    // Throws when no monster is loaded or the current level is not in the level list.
    void OnUpdate() override;
};

}  // namespace Orvane
