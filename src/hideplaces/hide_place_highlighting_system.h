// HidePlaceHighlightingSystem: each frame, the hide place the monster is in wears
// GameConfig.HighlightingMaterial and every other place its own material.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"

namespace Orvane {

class HidePlaceHighlightingSystem : public GameSystem, public IUpdating {
    HOST_COMPONENT(HidePlaceHighlightingSystem)
    void OnUpdate() override;
};

}  // namespace Orvane
