// Navigation costs: baking a furnished 20 x 20 m room, and one frame of agent updates.
#include <benchmark/benchmark.h>

#include <random>

#include "host/core/engine.h"
#include "host/nav/navigation_agent.h"
#include "host/nav/navigation_surface.h"
#include "host/nav/navigation_world.h"
#include "host/physics/collider.h"
#include "host/physics/physics_world.h"

namespace {

using host::Vec3;

// Measures baking a navigation mesh and updating the agents that walk on it. Both benchmarks build
// a Room, whose constructor places the colliders and bakes them once; randomPoint() then picks
// places on that mesh for agents to start from and head to. The engine is never stepped:
// AgentsUpdate calls the navigation world's update directly.
struct Room {
    host::Engine engine;
    host::physics::PhysicsWorld& physics =
        engine.services().emplace<host::physics::PhysicsWorld>(engine);
    host::nav::NavigationWorld& nav = engine.services().emplace<host::nav::NavigationWorld>(engine);
    host::nav::NavigationSurface* surface;
    // The furniture draws from this first and randomPoint() carries on the sequence, so changing
    // the number of boxes also moves the agents' points.
    std::mt19937 rng{3};

    Room() {
        std::uniform_real_distribution<float> u(-1, 1);
        auto box = [&](Vec3 p, Vec3 size, float yaw) {
            auto* o = engine.scene().createObject("box");
            o->transform().setPosition(p);
            o->transform().setEulerAngles({0, yaw, 0});
            o->addComponent<host::physics::BoxCollider>()->size = size;
        };
        // Centred at -0.1 and 0.2 thick, the floor has its top at y = 0, where the walls and
        // furniture stand.
        box({0, -0.1f, 0}, {20, 0.2f, 20}, 0);
        box({0, 1.5f, 10}, {20, 3, 0.2f}, 0);
        box({0, 1.5f, -10}, {20, 3, 0.2f}, 0);
        box({10, 1.5f, 0}, {0.2f, 3, 20}, 0);
        box({-10, 1.5f, 0}, {0.2f, 3, 20}, 0);
        for (int i = 0; i < 15; ++i)
            box({u(rng) * 7, 0.5f, u(rng) * 7}, {1.2f, 1, 0.8f}, u(rng) * 180);
        surface =
            engine.scene().createObject("surface")->addComponent<host::nav::NavigationSurface>();
        surface->buildNavMesh();
    }
    Vec3 randomPoint() {
        std::uniform_real_distribution<float> u(-9, 9);
        // A point drawn inside a box has to move to the mesh; a reach of 1000 far exceeds the 20 m
        // room.
        host::nav::NavMeshHit hit;
        (void)nav.samplePosition({u(rng), 0, u(rng)}, hit, 1000);
        return hit.position;
    }
};

void BakeFurnishedRoom(benchmark::State& state) {
    Room room;
    for (auto _ : state) room.surface->buildNavMesh();
}
BENCHMARK(BakeFurnishedRoom)->Unit(benchmark::kMillisecond);

void AgentsUpdate(benchmark::State& state) {
    Room room;
    std::vector<host::nav::NavigationAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        auto* o = room.engine.scene().createObject("agent");
        o->transform().setPosition(room.randomPoint());
        agents.push_back(o->addComponent<host::nav::NavigationAgent>());
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Agents without a path get a new goal while the clock is paused, so choosing goals is not
        // timed.
        for (auto* a : agents)
            if (!a->hasPath()) (void)a->setDestination(room.randomPoint());
        state.ResumeTiming();
        room.nav.update(1.0f / 60);
    }
}
BENCHMARK(AgentsUpdate)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
