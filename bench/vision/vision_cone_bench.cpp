// One mob's vision-cone rebuild in a furnished room: the 90-degree sight sector (6 m), the
// 270-degree feel sector (2.5 m) and both, at one ray per degree and six bisection steps.
// Reports rays, ns per ray and µs per rebuild, and replays the very rays a rebuild casts
// through our ray cast alone and through Bullet's ray test on the same colliders. A steady
// rebuild must not touch the heap; the benchmark fails if it does, also while another mob
// walks through the room (its collider moves every rebuild, so the walking figures include
// the physics sync and the ray hierarchy's rebuild; its ray count is that of the first pose).
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "alloc_counter.h"
#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/physics/collider.h"
#include "host/physics/physics_world.h"
#include "host/physics/reference/bullet_reference.h"
#include "host/render/mesh_filter.h"
#include "mobs/vision_draw_component.h"

namespace {

using host::Vec3;
using Orvane::VisionDrawComponent;

constexpr int kObstacleLayer = 8;

enum Sector { Sight, Feel, Both };

struct Room {
    host::Engine engine;
    host::physics::PhysicsWorld& world =
        engine.services().emplace<host::physics::PhysicsWorld>(engine);
    host::GameObject* mob = nullptr;
    VisionDrawComponent* sight = nullptr;
    VisionDrawComponent* feel = nullptr;
    host::Transform* walker = nullptr;  // another mob, crossing the sight sector

    Room() {
        auto place = [&](Vec3 p, float yaw) {
            auto* o = engine.scene().createObject("Obstacle");
            o->setLayer(kObstacleLayer);
            o->transform().setPosition(p);
            o->transform().setEulerAngles({0, yaw, 0});
            return o;
        };
        auto box = [&](Vec3 p, Vec3 size, float yaw = 0) {
            place(p, yaw)->addComponent<host::physics::BoxCollider>()->size = size;
        };
        auto capsule = [&](Vec3 p, float radius, float height) {
            auto* c = place(p, 0)->addComponent<host::physics::CapsuleCollider>();
            c->radius = radius;
            c->height = height;
            return c;
        };
        box({0, -0.1f, 0}, {12, 0.2f, 12});  // floor and four walls
        box({0, 1.5f, 6}, {12, 3, 0.2f});
        box({0, 1.5f, -6}, {12, 3, 0.2f});
        box({6, 1.5f, 0}, {0.2f, 3, 12});
        box({-6, 1.5f, 0}, {0.2f, 3, 12});
        // Furniture and people around the mob, near enough to cut both sectors.
        box({1.2f, 0.5f, 2.0f}, {1.2f, 1, 0.6f}, 20);      // sofa
        box({-1.5f, 0.4f, 3.2f}, {0.8f, 0.8f, 0.8f}, 45);  // crate
        box({2.6f, 0.9f, 4.5f}, {1.0f, 1.8f, 0.5f});       // wardrobe
        box({-3.0f, 0.5f, 1.0f}, {0.6f, 1, 1.6f}, -10);    // bed
        box({0.2f, 0.4f, 4.2f}, {0.7f, 0.8f, 0.7f}, 30);   // table
        box({3.5f, 0.5f, 0.8f}, {0.9f, 1, 0.9f});          // chest
        box({-1.0f, 0.5f, -1.6f}, {1.4f, 1, 0.5f}, 70);    // desk behind
        box({1.6f, 0.6f, -1.2f}, {0.5f, 1.2f, 0.5f});      // lamp
        capsule({-0.6f, 0.9f, 1.4f}, 0.3f, 1.8f);          // people
        capsule({2.0f, 0.9f, -2.8f}, 0.3f, 1.8f);
        capsule({-2.2f, 0.9f, -0.4f}, 0.3f, 1.8f);
        walker = &capsule({-3.0f, 0.9f, 2.6f}, 0.3f, 1.8f)->transform();

        // The mob looks from chest height; its cones stop at furniture, not at itself.
        mob = engine.scene().createObject("Mob");
        mob->transform().setPosition({0.3f, 0.5f, -0.4f});
        mob->transform().setEulerAngles({0, 12, 0});
        auto cone = [&](const char* name) {
            auto* o = engine.scene().createObject(name, &mob->transform());
            o->addComponent<host::render::MeshFilter>();
            auto* c = o->addComponent<VisionDrawComponent>();
            c->_meshResolution = 1;
            c->_edgeResolveIterations = 6;
            c->_edgeDistanceThreshold = 0.5f;
            c->_obstacleLayer = 1 << kObstacleLayer;
            return c;
        };
        sight = cone("Sight");
        feel = cone("Feel");
        world.syncTransforms();
    }

    void rebuild(Sector s) {
        if (s != Sight) feel->DrawVision(270, 2.5f);
        if (s != Feel) sight->DrawVision(90, 6);
    }

    // The walker strides across the sight sector and back; the physics sync picks it up,
    // as it does once a frame in the game.
    void walk(std::int64_t frame) {
        float t = float(frame % 240) / 240.0f;
        float x = -3.0f + 6.0f * (t < 0.5f ? 2 * t : 2 - 2 * t);
        walker->setPosition({x, 0.9f, 2.6f});
        world.syncTransforms();
    }

    std::vector<host::physics::RecordedRay> raysOf(Sector s) {
        std::vector<host::physics::RecordedRay> rays;
        world.recordRays(&rays);
        rebuild(s);
        world.recordRays(nullptr);
        return rays;
    }
};

using Clock = std::chrono::steady_clock;

void report(benchmark::State& state, std::size_t rays, Clock::duration elapsed,
            std::int64_t rebuilds) {
    const double ns = std::chrono::duration<double, std::nano>(elapsed).count();
    state.counters["rays_per_rebuild"] = double(rays);
    state.counters["ns_per_ray"] = rebuilds ? ns / double(rebuilds * std::int64_t(rays)) : 0.0;
    state.counters["us_per_rebuild"] = rebuilds ? ns / 1000.0 / double(rebuilds) : 0.0;
    state.SetItemsProcessed(rebuilds * std::int64_t(rays));
}

void BM_VisionRebuild(benchmark::State& state) {
    const auto sector = static_cast<Sector>(state.range(0));
    const bool walking = state.range(1) != 0;
    Room room;
    for (int i = 0; i < 240; ++i) {  // warm up: every buffer reaches the size it needs
        if (walking) room.walk(i);
        room.rebuild(sector);
    }
    const std::size_t rays = room.raysOf(sector).size();

    traceNextAllocations();
    const long long before = heapAllocations();
    std::int64_t rebuilds = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        if (walking) room.walk(rebuilds);
        room.rebuild(sector);
        ++rebuilds;
    }
    const auto elapsed = Clock::now() - start;
    const long long made = heapAllocations() - before;
    stopTracingAllocations();

    report(state, rays, elapsed, rebuilds);
    state.counters["allocs_per_rebuild"] = rebuilds ? double(made) / double(rebuilds) : 0.0;
    std::size_t vertices = 0;
    for (const auto* c : {room.sight, room.feel})
        if (c->visionMesh()) vertices += c->visionMesh()->vertexCount();
    state.counters["vertices"] = double(vertices);
    if (made != 0) state.SkipWithError("a steady vision-cone rebuild allocated on the heap");
}
BENCHMARK(BM_VisionRebuild)
    ->ArgNames({"sector", "walking"})
    ->Args({Sight, 0})
    ->Args({Feel, 0})
    ->Args({Both, 0})
    ->Args({Both, 1})
    ->Unit(benchmark::kMicrosecond);

// The rays of one rebuild, cast one after another through our ray cast alone.
void BM_OurRays(benchmark::State& state) {
    Room room;
    const auto rays = room.raysOf(static_cast<Sector>(state.range(0)));
    host::physics::RaycastHit hit;
    std::int64_t rebuilds = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        for (const auto& r : rays)
            benchmark::DoNotOptimize(
                room.world.raycast(r.origin, r.direction, hit, r.maxDistance, r.layerMask));
        ++rebuilds;
    }
    report(state, rays.size(), Clock::now() - start, rebuilds);
}
BENCHMARK(BM_OurRays)
    ->ArgName("sector")
    ->Arg(Sight)
    ->Arg(Feel)
    ->Arg(Both)
    ->Unit(benchmark::kMicrosecond);

// The same rays through Bullet's ray test on the same colliders (every collider in the room
// is an obstacle, so no filtering is needed to ask the same question).
void BM_BulletRays(benchmark::State& state) {
    Room room;
    const auto rays = room.raysOf(static_cast<Sector>(state.range(0)));
    host::physics::BulletReference reference(room.world);
    btCollisionWorld& bullet = reference.world();
    bullet.updateAabbs();
    auto bulletHits = [&](const host::physics::RecordedRay& r) {
        const Vec3 e = r.origin + r.direction * r.maxDistance;
        const btVector3 from(r.origin.x, r.origin.y, r.origin.z), to(e.x, e.y, e.z);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        bullet.rayTest(from, to, cb);
        benchmark::DoNotOptimize(cb.m_closestHitFraction);
        return cb.hasHit();
    };
    std::int64_t rebuilds = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        for (const auto& r : rays) bulletHits(r);
        ++rebuilds;
    }
    report(state, rays.size(), Clock::now() - start, rebuilds);
    // Both ray tests see the same room: the share of rays on which they agree (hit or not).
    host::physics::RaycastHit hit;
    int agree = 0;
    for (const auto& r : rays)
        agree += bulletHits(r) ==
                 room.world.raycast(r.origin, r.direction, hit, r.maxDistance, r.layerMask);
    state.counters["hit_agreement"] = rays.empty() ? 1.0 : double(agree) / double(rays.size());
}
BENCHMARK(BM_BulletRays)
    ->ArgName("sector")
    ->Arg(Sight)
    ->Arg(Feel)
    ->Arg(Both)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
