// VirtualCameraLoadingSystem: points the virtual camera at the monster (look-at and follow)
// and makes the camera a root object so nothing else carries it. Once the level is baked, the
// camera is kept over the level's room (roomBounds).
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"
#include "host/data/registry.h"
#include "host/render/virtual_camera.h"

namespace Orvane {

class VirtualCameraLoadingSystem : public GameSystem, public IIniting {
    HOST_COMPONENT(VirtualCameraLoadingSystem)
    // Throws when there is no virtual camera or no player loaded yet.
    void OnInit() override;

    static void reflect(host::data::ClassBuilder<VirtualCameraLoadingSystem>& b) {
        b.needs<host::render::VirtualCamera>(host::data::PartPlace::File);
    }
};

}  // namespace Orvane
