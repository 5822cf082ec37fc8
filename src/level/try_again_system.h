// TryAgainSystem: on entering the lose state, wires the try-again button to a restart of the
// same level and reports the level failed.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"

namespace Orvane {

class TryAgainSystem : public GameSystem, public IIniting {
    HOST_COMPONENT(TryAgainSystem)
    // Throws when the scene has no TryAgainButton, or it has no Button beside it.
    void OnInit() override;
    // Restarts with the level index unchanged.
    void TryAgain();
};

}  // namespace Orvane
