#include "host/nav/navigation_surface.h"

#include <stdexcept>

#include "host/core/engine.h"
#include "host/nav/navigation_agent.h"
#include "host/nav/navigation_world.h"
#include "host/physics/collider.h"
#include "host/physics/physics_world.h"

namespace host::nav {
namespace {

// The shape's oriented bounding box as 8 corners; index bits: x (1), y (2), z (4).
void boxCorners(const physics::WorldShape& s, Vec3 out[8]) {
    Vec3 he = s.halfExtents;
    if (s.kind != physics::ShapeKind::Box) {
        he = {s.radius, s.radius, s.radius};
        if (s.kind == physics::ShapeKind::Capsule) he[s.capsuleAxis] += s.halfSegment;
    }
    for (int i = 0; i < 8; ++i)
        out[i] = s.center + s.axes[0] * (i & 1 ? he.x : -he.x) +
                 s.axes[1] * (i & 2 ? he.y : -he.y) + s.axes[2] * (i & 4 ? he.z : -he.z);
}

void addBox(BakeInput& in, const Vec3 c[8], Vec3 center) {
    int base = static_cast<int>(in.vertices.size());
    in.vertices.insert(in.vertices.end(), c, c + 8);
    static const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                    {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : faces) {
        Vec3 fc = (c[f[0]] + c[f[1]] + c[f[2]] + c[f[3]]) * 0.25f;
        Vec3 outward = fc - center;
        for (int t = 0; t < 2; ++t) {
            int a = f[0], b = f[1 + t], d = f[2 + t];
            // Recast takes a triangle as ground when (b - a) x (d - a) points up: face outward.
            Vec3 n = Vec3::cross(c[d] - c[a], c[b] - c[a]);
            n = {-n.x, -n.y, -n.z};
            if (Vec3::dot(n, outward) < 0) std::swap(b, d);
            in.triangles.insert(in.triangles.end(), {base + a, base + b, base + d});
        }
    }
}

// Bit for bit: a NaN anywhere makes a bake.
bool same(Vec3 a, Vec3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool sameInput(const BakeInput& a, const BakeInput& b) {
    if (a.vertices.size() != b.vertices.size() || a.triangles != b.triangles ||
        a.solids.size() != b.solids.size())
        return false;
    for (std::size_t i = 0; i < a.vertices.size(); ++i)
        if (!same(a.vertices[i], b.vertices[i])) return false;
    for (std::size_t i = 0; i < a.solids.size(); ++i) {
        const SolidVolume& x = a.solids[i];
        const SolidVolume& y = b.solids[i];
        if (x.minY != y.minY || x.maxY != y.maxY) return false;
        for (int k = 0; k < 4; ++k)
            if (!same(x.corners[k], y.corners[k])) return false;
    }
    return true;
}

bool sameSettings(const BakeSettings& a, const BakeSettings& b) {
    return a.agentRadius == b.agentRadius && a.agentHeight == b.agentHeight &&
           a.agentClimb == b.agentClimb && a.agentSlope == b.agentSlope && a.cellSize == b.cellSize;
}

}  // namespace

BakeSettings NavigationSurface::settings() const {
    BakeSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentClimb = agentClimb;
    s.agentSlope = agentSlope;
    s.cellSize = cellSize;
    return s;
}

BakeInput NavigationSurface::collectInput() const {
    BakeInput in;
    collectInput(in);
    return in;
}

void NavigationSurface::collectInput(BakeInput& in) const {
    in.vertices.clear();
    in.triangles.clear();
    in.solids.clear();
    auto& physics = engine().services().get<physics::PhysicsWorld>();
    physics.syncTransforms();
    physics.colliders(colliders_);
    for (physics::Collider* c : colliders_) {
        if (c->isTrigger ||
            !(static_cast<std::uint32_t>(layerMask) & (1u << c->gameObject().layer())))
            continue;
        if (c->getComponent<NavigationAgent>()) continue;
        physics::WorldShape s = c->worldShape();
        Vec3 corners[8];
        boxCorners(s, corners);
        addBox(in, corners, s.center);
        if (s.aabbMax.y - s.aabbMin.y > agentClimb) {
            SolidVolume v;
            // Footprint: the bottom face's corners (x/z bits), counter-clockwise from above.
            // For a tilted shape the AABB footprint is a safe stand-in.
            v.corners[0] = {s.aabbMin.x, 0, s.aabbMin.z};
            v.corners[1] = {s.aabbMin.x, 0, s.aabbMax.z};
            v.corners[2] = {s.aabbMax.x, 0, s.aabbMax.z};
            v.corners[3] = {s.aabbMax.x, 0, s.aabbMin.z};
            Vec3 up = s.axes[1];
            if (std::fabs(up.y) > 0.999f) {
                Vec3 b[4] = {corners[0], corners[4], corners[5], corners[1]};
                if (up.y < 0) std::swap(b[1], b[3]);
                for (int i = 0; i < 4; ++i) v.corners[i] = b[i];
            }
            v.minY = s.aabbMin.y;
            v.maxY = s.aabbMax.y;
            in.solids.push_back(v);
        }
    }
}

void NavigationSurface::buildNavMesh() {
    auto& world = engine().services().get<NavigationWorld>();
    try {
        collectInput(next_);
        const BakeSettings s = settings();
        if (hasBaked_ && world.mesh() && world.meshVersion() == bakedVersion_ &&
            sameInput(next_, baked_) && sameSettings(s, bakedSettings_)) {
            world.recutMesh();
        } else {
            hasBaked_ = false;
            world.setMesh(std::make_unique<NavMesh>(next_, s));
            std::swap(baked_, next_);
            // Room for the next look at the shapes, taken now rather than in play.
            next_.vertices.reserve(baked_.vertices.size());
            next_.triangles.reserve(baked_.triangles.size());
            next_.solids.reserve(baked_.solids.size());
            bakedSettings_ = s;
            bakedVersion_ = world.meshVersion();
            hasBaked_ = true;
        }
    } catch (const std::exception& e) {
        // A level without navigation is broken: nobody could walk it. The run ends with an
        // error rather than play on.
        engine().requestQuit(kBakeFailedExitCode);
        throw std::runtime_error(std::string(e.what()) + " (NavigationSurface on " +
                                 gameObject().path() + ")");
    }
    // No timing here: the same seed and input write the same trace (--stats measures cost).
    engine().trace().emit("nav_bake", {}, [&] {
        return nlohmann::json{{"object", gameObject().path()}};
    });
}

}  // namespace host::nav
