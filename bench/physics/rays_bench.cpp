// Vision-cone rays in a furnished room: our ray casts against Bullet's own ray test on the
// same colliders, in one run.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <random>
#include <vector>

#include "host/core/engine.h"
#include "host/physics/collider.h"
#include "host/physics/physics_world.h"
#include "host/physics/reference/bullet_reference.h"

namespace {

using host::Vec3;

// Builds a seeded scene of boxes and a list of 720 rays; both benchmarks time passes over such a
// list, one through the physics world's own raycast, the other through a Bullet world made from
// it. The fixed seed gives both the same room and rays, so their times compare directly.
struct Room {
    host::Engine engine;
    // Must stay declared after engine, whose services it is created in.
    host::physics::PhysicsWorld& world =
        engine.services().emplace<host::physics::PhysicsWorld>(engine);
    std::vector<std::pair<Vec3, Vec3>> rays;  // origin, unit direction

    Room() {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> u(-1, 1);
        auto box = [&](Vec3 p, Vec3 size, float yaw) {
            auto* o = engine.scene().createObject("box");
            o->transform().setPosition(p);
            o->transform().setEulerAngles({0, yaw, 0});
            o->addComponent<host::physics::BoxCollider>()->size = size;
        };
        box({0, -0.1f, 0}, {20, 0.2f, 20}, 0);  // floor and four walls
        box({0, 1.5f, 10}, {20, 3, 0.2f}, 0);
        box({0, 1.5f, -10}, {20, 3, 0.2f}, 0);
        box({10, 1.5f, 0}, {0.2f, 3, 20}, 0);
        box({-10, 1.5f, 0}, {0.2f, 3, 20}, 0);
        // Centres stay within 8 m and a piece reaches at most about 0.71 m from its own, so none
        // touches the walls' inner faces at 9.9 m.
        for (int i = 0; i < 45; ++i)
            box({u(rng) * 8, 0.5f, u(rng) * 8},
                {0.6f + 0.4f * std::fabs(u(rng)), 1, 0.6f + 0.4f * std::fabs(u(rng))},
                u(rng) * 180);
        // No engine step runs here, so the poses set above are synced by hand before any cast.
        world.syncTransforms();
        // Six mobs' cones: 120 horizontal rays each over 90 degrees, 5 m long, from the mobs'
        // positions.
        for (int m = 0; m < 6; ++m) {
            Vec3 eye{u(rng) * 8, 0.05f,
                     u(rng) * 8};  // a mob casts from its feet, just above the floor
            float heading = u(rng) * 180;
            for (int r = 0; r < 120; ++r) {
                // Dividing by 119, not 120, puts the last ray on the cone's edge: r = 0 gives
                // heading - 45, r = 119 gives heading + 45.
                float a = (heading - 45 + 90.0f * r / 119) * host::kDeg2Rad;
                rays.push_back({eye, {std::sin(a), 0, std::cos(a)}});
            }
        }
    }
};

constexpr float kLength = 5;

void OurRaycast(benchmark::State& state) {
    Room room;
    host::physics::RaycastHit hit;
    for (auto _ : state)
        for (auto& [o, d] : room.rays)
            benchmark::DoNotOptimize(room.world.raycast(o, d, hit, kLength));
    state.SetItemsProcessed(state.iterations() * room.rays.size());
}
BENCHMARK(OurRaycast);

void BulletRayTest(benchmark::State& state) {
    Room room;
    // Made outside the timed loop, so its set-up is not measured.
    host::physics::BulletReference reference(room.world);
    for (auto _ : state)
        for (auto& [o, d] : room.rays) {
            // Bullet takes two end points rather than a direction and length.
            Vec3 e = o + d * kLength;
            btVector3 from(o.x, o.y, o.z), to(e.x, e.y, e.z);
            // A new callback for each ray, since it keeps the closest fraction found and an old
            // one would cut the next ray short.
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            reference.world().rayTest(from, to, cb);
            benchmark::DoNotOptimize(cb.m_closestHitFraction);
        }
    state.SetItemsProcessed(state.iterations() * room.rays.size());
}
BENCHMARK(BulletRayTest);

}  // namespace

BENCHMARK_MAIN();
