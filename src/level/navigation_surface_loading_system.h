// NavigationSurfaceLoadingSystem: bakes the level's navigation mesh now, after the level copy
// exists, and hands the surface to the shared record.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"

namespace Orvane {

class NavigationSurfaceLoadingSystem : public GameSystem, public IIniting {
    HOST_COMPONENT(NavigationSurfaceLoadingSystem)
    // Throws when the scene has no navigation surface.
    void OnInit() override;
};

}  // namespace Orvane
