/*
 * Only reads WasTutorial, and requests the next state from inside its own OnInit.
 */
#include "tutorial/tutorial_checking_system.h"

#include "framework/bootstrap.h"
#include "framework/player_data.h"

namespace Orvane {

void TutorialCheckingSystem::OnInit() {
    Bootstrap::ChangeGameState(player->WasTutorial ? EGamestate::TapToStart : EGamestate::Tutorial);
}

}  // namespace Orvane
