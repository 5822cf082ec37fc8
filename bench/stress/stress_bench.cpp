// The stress floor with 10, 50 and 200 people: the simulated frame (median, 99th percentile,
// the cone rebuilds' share, rays and heap allocations a frame); one cone rebuild; and the
// cones' rays of each frame, eyes at head height with the edge bisection and the people
// moving, replayed through our ray cast and through Bullet's ray test in the same run.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include "alloc_counter.h"
#include "host/physics/collider.h"
#include "host/physics/physics_world.h"
#include "host/physics/ray_fan.h"
#include "host/physics/reference/bullet_reference.h"
#include "host/render/mesh.h"
#include "mobs/vision_draw_component.h"
#include "stress_floor.h"

namespace {

using Clock = std::chrono::steady_clock;
using host::physics::RecordedRay;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * double(v.size())))];
}

void BM_StressFrame(benchmark::State& state) {
    stress::FloorOptions options;
    options.people = static_cast<int>(state.range(0));
    stress::StressFloor floor(options);
    for (int i = 0; i < 120; ++i) floor.frame();  // everyone under way, buffers grown
    floor.engine().setProfiling(true);
    std::vector<double> frames, coneFrames;
    frames.reserve(1 << 16);
    coneFrames.reserve(1 << 16);
    double cones = 0;
    const auto rays0 = floor.physics().raysCast();
    traceNextAllocations();
    const long long allocs0 = heapAllocations();
    for (auto _ : state) {
        const auto start = Clock::now();
        floor.frame();
        frames.push_back(seconds(Clock::now() - start));
        cones += floor.engine().lastFrameProfile().lateUpdate;
        coneFrames.push_back(floor.engine().lastFrameProfile().lateUpdate);
    }
    const long long made = heapAllocations() - allocs0;
    stopTracingAllocations();
    const double n = double(frames.size());
    const double rays = double(floor.physics().raysCast() - rays0) / n;
    state.counters["median_ms"] = percentile(frames, 0.5) * 1e3;
    state.counters["p99_ms"] = percentile(frames, 0.99) * 1e3;
    state.counters["cones_ms"] = cones / n * 1e3;
    state.counters["rays_per_frame"] = rays;
    // The median frame's cone time over the mean rays a frame: a frame the machine's load
    // stretched moves it no more than it moves the median frame.
    state.counters["cone_ns_per_ray"] = rays > 0 ? percentile(coneFrames, 0.5) / rays * 1e9 : 0;
    state.counters["cone_mean_ns_per_ray"] = rays > 0 ? cones / n / rays * 1e9 : 0;
    state.counters["allocs_per_frame"] = double(made) / n;
    state.counters["colliders"] = floor.colliders();
}
BENCHMARK(BM_StressFrame)
    ->ArgName("people")
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond);

// One sight cone rebuilt where it stands, among the floor's other people.
void BM_ConeRebuild(benchmark::State& state) {
    stress::FloorOptions options;
    stress::StressFloor floor(options);
    for (int i = 0; i < 120; ++i) floor.frame();
    Orvane::VisionDrawComponent& sight = *floor.cones().front();
    std::vector<RecordedRay> rays;
    floor.physics().recordRays(&rays);
    sight.DrawVision(sight._visionAngle, sight._visionDistance);
    floor.physics().recordRays(nullptr);
    traceNextAllocations();
    const long long allocs0 = heapAllocations();
    for (auto _ : state) sight.DrawVision(sight._visionAngle, sight._visionDistance);
    const long long made = heapAllocations() - allocs0;
    stopTracingAllocations();
    state.counters["rays"] = double(rays.size());
    state.counters["allocs"] = double(made);
}
BENCHMARK(BM_ConeRebuild)->Unit(benchmark::kMicrosecond);

// A hash of every cone's mesh (vertices, normals, uvs, triangles, bit for bit) after each of
// 240 frames with 200 people, as the label: a change to the cones' code that keeps it keeps
// their meshes. Not a timing.
void BM_ConeMeshes(benchmark::State& state) {
    for (auto _ : state) {
        stress::FloorOptions options;
        options.people = 200;
        stress::StressFloor floor(options);
        std::uint64_t hash = 1469598103934665603ull;
        auto mix = [&hash](const void* data, std::size_t bytes) {
            const auto* p = static_cast<const unsigned char*>(data);
            for (std::size_t i = 0; i < bytes; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
        };
        for (int f = 0; f < 240; ++f) {
            floor.frame();
            for (const Orvane::VisionDrawComponent* cone : floor.cones()) {
                const host::render::MeshData& m = cone->visionMesh()->data();
                mix(m.vertices.data(), m.vertices.size() * sizeof(host::Vec3));
                mix(m.normals.data(), m.normals.size() * sizeof(host::Vec3));
                mix(m.uvs.data(), m.uvs.size() * sizeof(host::Vec2));
                mix(m.triangles.data(), m.triangles.size() * sizeof(std::uint32_t));
            }
        }
        char label[32];
        std::snprintf(label, sizeof label, "meshes=%016llx", static_cast<unsigned long long>(hash));
        state.SetLabel(label);
    }
}
BENCHMARK(BM_ConeMeshes)->Iterations(1)->Unit(benchmark::kMillisecond);

// Skips what our ray cast skips: colliders off the mask, and those containing the origin.
struct BulletCone final : btCollisionWorld::ClosestRayResultCallback {
    host::physics::LayerMask mask = 0;
    const btCollisionObject* self = nullptr;
    BulletCone(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == self) return false;
        auto* c = static_cast<host::physics::Collider*>(object->getUserPointer());
        return (mask & host::physics::layerBit(c->gameObject().layer())) != 0;
    }
};

// Vec3's == allows a small difference; the replay compares origins and hits exactly.
bool exactlyEqual(host::Vec3 a, host::Vec3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The cones' rays of each frame (eyes at head height, so each starts inside its own
// person's capsule), replayed after the frame: through our ray cast one by one, through a ray
// fan per cone as the cones cast them, and through Bullet's ray test. The time shown is the
// fans'; the counters give each per ray, the ratios, and the share of rays on which the fan
// gives the very hit of the single ray cast (collider, distance, point and normal).
void BM_ConeRaysAgainstBullet(benchmark::State& state) {
    stress::FloorOptions options;
    options.people = static_cast<int>(state.range(0));
    options.eyeHeight = 1.6f;
    stress::StressFloor floor(options);
    for (int i = 0; i < 120; ++i) floor.frame();
    auto& world = floor.physics();
    host::physics::BulletReference reference(world);
    btCollisionWorld& bullet = reference.world();
    std::vector<RecordedRay> rays;
    rays.reserve(1 << 16);
    std::vector<const btCollisionObject*> selves;
    double ours = 0, fanned = 0, theirs = 0;
    std::size_t total = 0, agree = 0, same = 0;
    host::physics::RayFan fan;
    std::vector<host::physics::RaycastHit> single, fanHits;
    std::vector<host::Vec3> directions;
    host::physics::RaycastHit hit;
    for (auto _ : state) {
        rays.clear();
        world.recordRays(&rays);
        floor.frame();
        world.recordRays(nullptr);
        // The collider each ray starts in (its caster's), looked up outside the timing.
        selves.clear();
        for (const RecordedRay& r : rays) {
            const btCollisionObject* self = nullptr;
            if (selves.empty() || !exactlyEqual(r.origin, rays[selves.size() - 1].origin)) {
                for (int i = 0; i < bullet.getNumCollisionObjects(); ++i) {
                    const btCollisionObject* o = bullet.getCollisionObjectArray()[i];
                    auto* c = static_cast<host::physics::Collider*>(o->getUserPointer());
                    if (c->worldShape().contains(r.origin)) self = o;
                }
            } else {
                self = selves.back();
            }
            selves.push_back(self);
        }
        reference.sync();
        bullet.updateAabbs();
        std::vector<char> ourHits(rays.size()), bulletHits(rays.size()), fanHit(rays.size());
        single.resize(rays.size());
        fanHits.resize(rays.size());
        auto start = Clock::now();
        for (std::size_t i = 0; i < rays.size(); ++i) {
            const RecordedRay& r = rays[i];
            ourHits[i] =
                world.raycast(r.origin, r.direction, single[i], r.maxDistance, r.layerMask);
        }
        const double a = seconds(Clock::now() - start);
        // The same rays as the cones cast them: a fan opened for each cone's run of rays,
        // the rays a cone cast in one call cast in one call again.
        directions.clear();
        for (const RecordedRay& r : rays) directions.push_back(r.direction);
        start = Clock::now();
        for (std::size_t i = 0; i < rays.size();) {
            const RecordedRay& r = rays[i];
            if (i == 0 || !exactlyEqual(r.origin, rays[i - 1].origin) ||
                r.maxDistance != rays[i - 1].maxDistance || r.layerMask != rays[i - 1].layerMask)
                fan.open(world, r.origin, r.maxDistance, r.layerMask);
            const std::size_t n = std::min<std::size_t>(r.together, rays.size() - i);
            if (n > 1) {
                fan.raycast(std::span(directions).subspan(i, n), std::span(fanHits).subspan(i, n),
                            r.maxDistance);
                for (std::size_t k = i; k < i + n; ++k) fanHit[k] = fanHits[k].collider != nullptr;
                i += n;
            } else {
                fanHit[i] = fan.raycast(r.direction, fanHits[i], r.maxDistance);
                ++i;
            }
        }
        const double f = seconds(Clock::now() - start);
        start = Clock::now();
        for (std::size_t i = 0; i < rays.size(); ++i) {
            const RecordedRay& r = rays[i];
            const host::Vec3 e = r.origin + r.direction * r.maxDistance;
            const btVector3 from(r.origin.x, r.origin.y, r.origin.z), to(e.x, e.y, e.z);
            BulletCone cb(from, to);
            cb.mask = r.layerMask;
            cb.self = selves[i];
            bullet.rayTest(from, to, cb);
            bulletHits[i] = cb.hasHit();
        }
        const double b = seconds(Clock::now() - start);
        state.SetIterationTime(f);
        ours += a;
        fanned += f;
        theirs += b;
        total += rays.size();
        for (std::size_t i = 0; i < rays.size(); ++i) {
            agree += ourHits[i] == bulletHits[i];
            same += fanHit[i] == ourHits[i] &&
                    (!fanHit[i] || (fanHits[i].collider == single[i].collider &&
                                    fanHits[i].distance == single[i].distance &&
                                    exactlyEqual(fanHits[i].point, single[i].point) &&
                                    exactlyEqual(fanHits[i].normal, single[i].normal)));
        }
    }
    const double n = double(std::max<std::size_t>(total, 1));
    state.counters["rays_per_frame"] = double(total) / double(state.iterations());
    state.counters["ours_ns_per_ray"] = ours / n * 1e9;
    state.counters["fan_ns_per_ray"] = fanned / n * 1e9;
    state.counters["fan_same_hits"] = double(same) / n;
    state.counters["bullet_ns_per_ray"] = theirs / n * 1e9;
    state.counters["bullet_over_ours"] = ours > 0 ? theirs / ours : 0;
    state.counters["bullet_over_fan"] = fanned > 0 ? theirs / fanned : 0;
    state.counters["hit_agreement"] = double(agree) / n;
}
BENCHMARK(BM_ConeRaysAgainstBullet)
    ->ArgName("people")
    ->Arg(50)
    ->Arg(200)
    ->UseManualTime()
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
