// TutorialCheckingSystem: at the start of every level, sends the game to the tutorial state
// while the player record says the tutorial has not been done, else to the start screen.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"

namespace Orvane {

class TutorialCheckingSystem : public GameSystem, public IIniting {
    HOST_COMPONENT(TutorialCheckingSystem)
    void OnInit() override;
};

}  // namespace Orvane
