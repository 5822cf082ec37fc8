// A live engine with a physics world and helpers to place colliders.
#pragma once

#include <string>
#include <vector>

#include "host/core/engine.h"
#include "host/physics/collider.h"
#include "host/physics/physics_world.h"

namespace spook_test {

// The engine must stay declared before the world, whose initialiser emplaces the service in it.
// Tests may query the world directly, without stepping the engine.
struct PhysicsScene {
    host::Engine engine;
    host::physics::PhysicsWorld& world =
        engine.services().emplace<host::physics::PhysicsWorld>(engine);

    // Makes no syncTransforms call, so a caller that adds a collider itself syncs afterwards, as
    // the shape tests do for their scaled box.
    host::GameObject* object(const std::string& name, host::Vec3 pos, host::Vec3 eulerDeg = {},
                             host::Vec3 scale = {1, 1, 1}) {
        auto* o = engine.scene().createObject(name);
        o->transform().setPosition(pos);
        o->transform().setEulerAngles(eulerDeg);
        o->transform().setLocalScale(scale);
        return o;
    }
    // The size is set after the component is added, so the sync has to come last for the world to
    // take up the final shape.
    host::physics::BoxCollider* box(const std::string& name, host::Vec3 pos, host::Vec3 size,
                                    host::Vec3 eulerDeg = {}) {
        auto* c = object(name, pos, eulerDeg)->addComponent<host::physics::BoxCollider>();
        c->size = size;
        world.syncTransforms();
        return c;
    }
    host::physics::SphereCollider* sphere(const std::string& name, host::Vec3 pos, float radius) {
        auto* c = object(name, pos)->addComponent<host::physics::SphereCollider>();
        c->radius = radius;
        world.syncTransforms();
        return c;
    }
    // The height includes both round caps. Radius 0.35 and height 1.9 at y = 0.85 give a segment
    // of half length 0.95 - 0.35 = 0.6, from 0.25 to 1.45, and a capsule from -0.1 to 1.8.
    // Unturned it stands upright; {0, 0, 90} lays it along x.
    host::physics::CapsuleCollider* capsule(const std::string& name, host::Vec3 pos, float radius,
                                            float height, host::Vec3 eulerDeg = {}) {
        auto* c = object(name, pos, eulerDeg)->addComponent<host::physics::CapsuleCollider>();
        c->radius = radius;
        c->height = height;
        world.syncTransforms();
        return c;
    }
};

}  // namespace spook_test
