// The shared engine with physics, boxes to block the view, and one object carrying a vision
// cone.
#pragma once

#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/render/mesh_filter.h"
#include "mobs/vision_draw_component.h"
#include "support/engine_with_physics.h"
#include "support/gameplay_scene.h"

namespace spook_test {

struct VisionScene : testing_support::EngineWithPhysics {
    // Registered as the game registers them, so a copy is made as the game makes it.
    VisionScene() { gameplay_test::registerOnce(); }

    // A cone on an object at pos facing yaw degrees; radius 5, one ray per degree, walls on
    // layer 0 stop it, no bisection and no distance edges unless a test sets them.
    Orvane::VisionDrawComponent& cone(host::Vec3 pos, float yaw = 0) {
        auto* o = object("Mob", pos, {0, yaw, 0});
        o->addComponent<host::render::MeshFilter>();
        auto& c = *o->addComponent<Orvane::VisionDrawComponent>();
        c._visionDistance = 5;
        c._meshResolution = 1;
        c._edgeDistanceThreshold = 100;
        c._obstacleLayer = 1;
        return c;
    }
};

}  // namespace spook_test
