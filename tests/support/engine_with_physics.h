// A live engine with a physics world and colliders placed by name, pose and size: where every
// test of contacts, rays, a bake or a vision cone starts. Header-only, so the engine's own
// tests take it without the game.
#pragma once

#include <string>

#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/physics/collider.h"
#include "host/physics/physics_world.h"

namespace testing_support {

struct EngineWithPhysics {
    host::Engine engine;
    host::physics::PhysicsWorld& physics =
        engine.services().emplace<host::physics::PhysicsWorld>(engine);

    host::GameObject* object(const std::string& name, host::Vec3 pos, host::Vec3 eulerDeg = {},
                             host::Vec3 scale = {1, 1, 1}) {
        auto* o = engine.scene().createObject(name);
        o->transform().setPosition(pos);
        o->transform().setEulerAngles(eulerDeg);
        o->transform().setLocalScale(scale);
        return o;
    }
    // Each collider on an object of its own, synced at once so rays see it. Sizes in metres,
    // a box's full edge lengths.
    host::physics::BoxCollider* box(const std::string& name, host::Vec3 pos, host::Vec3 size,
                                    host::Vec3 eulerDeg = {}, int layer = 0) {
        auto* o = object(name, pos, eulerDeg);
        o->setLayer(layer);
        auto* c = o->addComponent<host::physics::BoxCollider>();
        c->size = size;
        physics.syncTransforms();
        return c;
    }
    host::physics::SphereCollider* sphere(const std::string& name, host::Vec3 pos, float radius) {
        auto* c = object(name, pos)->addComponent<host::physics::SphereCollider>();
        c->radius = radius;
        physics.syncTransforms();
        return c;
    }
    host::physics::CapsuleCollider* capsule(const std::string& name, host::Vec3 pos, float radius,
                                            float height, host::Vec3 eulerDeg = {}) {
        auto* c = object(name, pos, eulerDeg)->addComponent<host::physics::CapsuleCollider>();
        c->radius = radius;
        c->height = height;
        physics.syncTransforms();
        return c;
    }
};

}  // namespace testing_support
