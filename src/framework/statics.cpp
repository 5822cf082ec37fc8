/*
 * Returns the framework's static state to its starting point by calling the reset of each owner in
 * turn.
 */
#include "framework/statics.h"

#include "framework/bootstrap.h"
#include "framework/player_data_installer.h"
#include "framework/pooling/pooling_system.h"
#include "framework/singleton.h"
#include "framework/ui_manager.h"

namespace Orvane {

void ResetStatics() {
    Bootstrap::Reset();
    UIManager::Reset();
    PlayerDataInstaller::ResetOutOfTurn();
    Pooling::PoolingSystem::Reset();
    // The list is not emptied, because a singleton class signs in once per process and would be
    // missed by the next reset.
    for (auto reset : detail::singletonResets()) reset();
}

}  // namespace Orvane
