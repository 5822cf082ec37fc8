/*
 * Empties the run's static state by calling each owner's own reset in turn.
 */
#include "framework/statics.h"

#include "framework/bootstrap.h"
#include "framework/pooling/pooling_system.h"
#include "framework/singleton.h"
#include "framework/ui_manager.h"

namespace Orvane {

void ResetStatics() {
    Bootstrap::Reset();
    UIManager::Reset();
    Pooling::PoolingSystem::Reset();
    // The list itself is kept, since a singleton class signs in only once per process and could
    // not join again.
    for (auto reset : detail::singletonResets()) reset();
}

}  // namespace Orvane
