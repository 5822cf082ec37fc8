// LoseCheckSystem: stamps the start of play on entering its state; then, each frame, loses
// the level once its time limit has run out on the level clock or no hide place is left
// standing. On a loss every mob not scared stands still where it is.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"

namespace Orvane {

class LoseCheckSystem : public GameSystem, public IIniting, public IUpdating {
    HOST_COMPONENT(LoseCheckSystem)
    // GameData.StartGameTime := the level clock now.
    void OnInit() override;
    void OnUpdate() override;
};

}  // namespace Orvane
