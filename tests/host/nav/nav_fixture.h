// A live engine with physics and navigation, a 20 x 20 m floor (top at y = 0), and helpers.
#pragma once

#include <string>

#include "host/core/engine.h"
#include "host/nav/navigation_agent.h"
#include "host/nav/navigation_obstacle.h"
#include "host/nav/navigation_surface.h"
#include "host/nav/navigation_world.h"
#include "host/physics/collider.h"
#include "host/physics/physics_world.h"

namespace spook_test {

// Members initialise in declaration order: the engine comes first because both worlds are emplaced
// in its services, and the constructor body that creates the floor and the surface runs once both
// worlds exist.
struct NavScene {
    host::Engine engine;
    host::physics::PhysicsWorld& physics =
        engine.services().emplace<host::physics::PhysicsWorld>(engine);
    host::nav::NavigationWorld& nav = engine.services().emplace<host::nav::NavigationWorld>(engine);
    host::nav::NavigationSurface* surface = nullptr;

    NavScene() {
        box("floor", {0, -0.1f, 0}, {20, 0.2f, 20});
        surface =
            engine.scene().createObject("surface")->addComponent<host::nav::NavigationSurface>();
    }
    // The size is in full edge lengths and the yaw turns about y. Unlike PhysicsScene::box, it
    // makes no syncTransforms call.
    host::physics::BoxCollider* box(const std::string& name, host::Vec3 pos, host::Vec3 size,
                                    float yaw = 0) {
        auto* o = engine.scene().createObject(name);
        o->transform().setPosition(pos);
        o->transform().setEulerAngles({0, yaw, 0});
        auto* c = o->addComponent<host::physics::BoxCollider>();
        c->size = size;
        return c;
    }
    host::nav::NavigationAgent* agent(host::Vec3 pos) {
        auto* o = engine.scene().createObject("agent");
        o->transform().setPosition(pos);
        return o->addComponent<host::nav::NavigationAgent>();
    }
    // Steps are fixed at 1/60 s, so frames(60) simulates about one second.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(1.0f / 60);
    }
    // Runs until the agent has no path left, at most ten simulated seconds.
    int runToArrival(host::nav::NavigationAgent& a) {
        // Counts frames, not seconds: 600 / 60 = 10 s. An agent without a path gives 0 at once,
        // and 600 alone doesn't tell arrival on the last frame from a timeout, so check hasPath()
        // afterwards.
        int n = 0;
        while (a.hasPath() && n < 600) frames(1), ++n;
        return n;
    }
};

}  // namespace spook_test
