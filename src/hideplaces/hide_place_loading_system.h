// HidePlaceLoadingSystem: collects the level's hide places into GameData.HidePlaceList and
// readies each one, with the player's vibration switch.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"

namespace Orvane {

class HidePlaceLoadingSystem : public GameSystem, public IIniting {
    HOST_COMPONENT(HidePlaceLoadingSystem)
    void OnInit() override;
};

}  // namespace Orvane
