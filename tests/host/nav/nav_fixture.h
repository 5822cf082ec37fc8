// A live engine with physics and navigation, a 20 x 20 m floor (top at y = 0), and helpers.
#pragma once

#include "host/nav/navigation_agent.h"
#include "host/nav/navigation_obstacle.h"
#include "host/nav/navigation_surface.h"
#include "host/nav/navigation_world.h"
#include "support/engine_with_physics.h"

namespace spook_test {

struct NavScene : testing_support::EngineWithPhysics {
    host::nav::NavigationWorld& nav = engine.services().emplace<host::nav::NavigationWorld>(engine);
    host::nav::NavigationSurface* surface = nullptr;

    NavScene() {
        box("floor", {0, -0.1f, 0}, {20, 0.2f, 20});
        surface =
            engine.scene().createObject("surface")->addComponent<host::nav::NavigationSurface>();
    }
    host::nav::NavigationAgent* agent(host::Vec3 pos) {
        auto* o = engine.scene().createObject("agent");
        o->transform().setPosition(pos);
        return o->addComponent<host::nav::NavigationAgent>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(1.0f / 60);
    }
    // Runs until the agent has no path left, at most ten simulated seconds.
    int runToArrival(host::nav::NavigationAgent& a) {
        int n = 0;
        while (a.hasPath() && n < 600) frames(1), ++n;
        return n;
    }
};

}  // namespace spook_test
