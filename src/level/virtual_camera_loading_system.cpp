#include "level/virtual_camera_loading_system.h"

#include "framework/errors.h"
#include "framework/game_data.h"
#include "host/core/scene.h"
#include "host/nav/navigation_surface.h"
#include "host/render/virtual_camera.h"
#include "level/room_bounds.h"
#include "player/player_component.h"

namespace Orvane {

void VirtualCameraLoadingSystem::OnInit() {
    auto* camera = scene().findFirst<host::render::VirtualCamera>();
    if (!camera)
        throw MisconfiguredData("VirtualCameraLoadingSystem: the scene has no VirtualCamera");
    if (!game->Player)
        throw BrokenInvariant("VirtualCameraLoadingSystem: no player loaded before it");
    host::Transform& target = game->Player->transform();
    camera->setLookAt(&target);
    camera->setFollow(&target);
    camera->transform().setParent(nullptr);
    // The baked level is the room: the view stays over it instead of the void beyond its walls.
    if (game->NavigationSurface)
        if (auto room = roomBounds(game->NavigationSurface->gameObject()))
            camera->setConfinement(*room);
}

}  // namespace Orvane
