// PeacefulMobsLoadingSystem: collects the level's mobs into GameData.PeacefulMobList, binds
// each one's parts and hands it the sound switch.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"

namespace Orvane {

class PeacefulMobsLoadingSystem : public GameSystem, public IIniting {
    HOST_COMPONENT(PeacefulMobsLoadingSystem)
    void OnInit() override;
};

}  // namespace Orvane
