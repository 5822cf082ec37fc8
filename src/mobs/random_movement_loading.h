// Start of wandering: RandomMovementLoading collects the destination points and the
// wanderers and starts each wander cycle; RandomMovingCorrectnessCheckingSystem then checks
// that there are more points than moving mobs (it must come after the loading).
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"

namespace Orvane {

class RandomMovementLoading : public GameSystem, public IIniting {
    HOST_COMPONENT(RandomMovementLoading)
    // GameData.RandomMovementDestList and RandomMovementList := every active point and
    // wanderer, in scene order; then InitializeValues on each wanderer.
    void OnInit() override;
};

class RandomMovingCorrectnessCheckingSystem : public GameSystem, public IIniting {
    HOST_COMPONENT(RandomMovingCorrectnessCheckingSystem)
    // Logs an error and asks for the development-time pause when the moving mobs are at least
    // as many as the points.
    void OnInit() override;
};

}  // namespace Orvane
