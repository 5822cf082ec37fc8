// SliderShowingSystem: while the monster hides, the timing slider pops up and swings as long
// as some mob is within reach of a scare, and rests hidden at 0 while none is.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"

namespace Orvane {

class SliderShowingSystem : public GameSystem, public IUpdating {
    HOST_COMPONENT(SliderShowingSystem)
    void OnUpdate() override;
};

}  // namespace Orvane
