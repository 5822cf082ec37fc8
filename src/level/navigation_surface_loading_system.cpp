/*
 * Finds the first navigation surface in the scene, builds its mesh and only then stores it in
 * game, so a failed lookup leaves the stored pointer as it was.
 */
#include "level/navigation_surface_loading_system.h"

#include "framework/errors.h"
#include "framework/game_data.h"
#include "host/core/scene.h"
#include "host/nav/navigation_surface.h"

namespace Orvane {

void NavigationSurfaceLoadingSystem::OnInit() {
    auto* surface = scene().findFirst<host::nav::NavigationSurface>();
    if (!surface)
        throw MisconfiguredData(
            "NavigationSurfaceLoadingSystem: the scene has no NavigationSurface");
    surface->buildNavMesh();
    game->NavigationSurface = surface;
}

}  // namespace Orvane
