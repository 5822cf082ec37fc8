// HideableLoadingSystem: collects every hideable of the level into GameData.HideableList and
// readies each (radius marker and disc hidden, the disc drawn at ScareRadius).
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"

namespace Orvane {

class HideableLoadingSystem : public GameSystem, public IIniting {
    HOST_COMPONENT(HideableLoadingSystem)
    void OnInit() override;
};

}  // namespace Orvane
