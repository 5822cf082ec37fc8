// LevelLoadingSystem: puts the current level on the stage (a copy of its template), copies its
// time limit, resets the scare count and reports the level start.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"

namespace Orvane {

class LevelLoadingSystem : public GameSystem, public IIniting {
    HOST_COMPONENT(LevelLoadingSystem)
    // Throws when the configuration has no levels or CurrentLevelIndex is outside them.
    void OnInit() override;
    // Never called: it only makes the built application ask for the vibration permission.
    void NonCallabeMethodForInitializingVibrationForPermission();
};

}  // namespace Orvane
