/*
 * Walks an agent over the navigation mesh by keeping a Detour corridor, a chain of polygons from
 * the agent to its target, and moving the corridor's start along it. setDestination plans the
 * corridor at once; NavigationWorld then calls step on each update to steer, brake and write the
 * new position. snapToMesh must have put the corridor on the mesh before plan, move or step use
 * it, and onMesh_ records that. Positions are written through place, so a transform that has
 * drifted from lastPosition_ means other code moved the object, and the path is planned again.
 */
#include "host/nav/navigation_agent.h"

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <cmath>
#include <stdexcept>

#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/nav/navigation_world.h"

namespace host::nav {
namespace {

// Size of both the corridor's polygon buffer and the array plan() fills, so the two have to change
// together.
constexpr int kMaxPath = 256;
constexpr int kMaxCorners = 8;
const float kFindExtents[3] = {2, 4, 2};  // metres around the agent when placing it on the mesh

Vec3 v3(const float* p) {
    return {p[0], p[1], p[2]};
}

// Leaves height out: the mesh decides y, so a purely vertical change counts neither as travel nor
// as a warp.
float flatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

// The one filter goes into each query the agent makes, so placing, planning and moving agree on
// which polygons are walkable.
struct NavigationAgent::Corridor {
    dtPathCorridor path;
    dtQueryFilter filter;
    Corridor() { path.init(kMaxPath); }
};

// Copies settings only. corridor_ is owned, so sharing it would delete it twice; the copy starts
// without a path and gets its own corridor when enabled.
NavigationAgent::NavigationAgent(const NavigationAgent& o)
    : Component(o),
      speed(o.speed),
      angularSpeed(o.angularSpeed),
      acceleration(o.acceleration),
      radius(o.radius),
      height(o.height),
      stoppingDistance(o.stoppingDistance),
      updateRotation(o.updateRotation),
      isStopped(o.isStopped) {}

NavigationAgent::~NavigationAgent() {
    delete corridor_;
}

void NavigationAgent::awake() {
    world_ = &engine().services().get<NavigationWorld>();
}

// A failed snap is no error here, since the mesh may be baked later: setMesh then replans the
// listed agents, and setDestination, move and step each try again.
void NavigationAgent::onEnable() {
    if (!world_) awake();
    if (!corridor_) corridor_ = new Corridor();
    world_->add(*this);
    hasPath_ = false;
    snapToMesh();
}

void NavigationAgent::onDisable() {
    if (world_) world_->remove(*this);
    hasPath_ = false;
    velocity_ = {};
}

Vec3 NavigationAgent::velocity() const {
    return isActiveAndEnabled() ? velocity_ : Vec3{};
}

void NavigationAgent::place(Vec3 p) {
    transform().setPosition(p);
    lastPosition_ = p;
}

// Restarts the corridor as a single polygon under the agent, which discards any planned polygons;
// a caller that wants to keep its path must call plan() afterwards.
bool NavigationAgent::snapToMesh() {
    onMesh_ = false;
    NavMesh* mesh = world_ ? world_->mesh() : nullptr;
    if (!mesh || !corridor_) return false;
    Vec3 pos = transform().position();
    dtPolyRef ref = 0;
    float nearest[3];
    // ref stays 0 when no walkable polygon lies within the search box.
    mesh->query().findNearestPoly(&pos.x, kFindExtents, &corridor_->filter, &ref, nearest);
    if (!ref) return false;
    corridor_->path.reset(ref, nearest);
    onMesh_ = true;
    place({pos.x, nearest[1], pos.z});
    // The nearest point may be beside the agent when it stood just off the mesh.
    if (flatDistance(pos, {nearest[0], nearest[1], nearest[2]}) > 1e-4f)
        place({nearest[0], nearest[1], nearest[2]});
    return true;
}

// Needs a mesh and a corridor already placed on it. On failure it leaves hasPath_ as it was, so
// setDestination clears the flag itself.
bool NavigationAgent::plan() {
    NavMesh* mesh = world_->mesh();
    dtNavMeshQuery& q = mesh->query();
    const float* pos = corridor_->path.getPos();
    dtPolyRef startRef = corridor_->path.getFirstPoly();
    dtPolyRef endRef = 0;
    float end[3];
    const float extents[3] = {5, 10, 5};
    q.findNearestPoly(&destination_.x, extents, &corridor_->filter, &endRef, end);
    if (!startRef || !endRef) return false;
    dtPolyRef polys[kMaxPath];
    int n = 0;
    // An unreachable target still yields the polygons leading closest to it, so n is 0 only when
    // the search failed outright.
    q.findPath(startRef, endRef, pos, end, &corridor_->filter, polys, &n, kMaxPath);
    if (n == 0) return false;
    // A partial path ends at the point nearest the target on its last polygon.
    if (polys[n - 1] != endRef) q.closestPointOnPoly(polys[n - 1], end, end, nullptr);
    corridor_->path.setCorridor(end, polys, n);
    hasPath_ = true;
    return true;
}

bool NavigationAgent::setDestination(Vec3 target) {
    if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z))
        throw std::invalid_argument("setDestination on " + gameObject().path() +
                                    ": the target is not finite");
    if (!isActiveAndEnabled() || !world_) {
        log::error("setDestination on {}: the agent is not active and enabled",
                   gameObject().path());
        return false;
    }
    if (!onMesh_ && !snapToMesh()) {
        log::error("setDestination on {}: the agent is not on a navigation mesh",
                   gameObject().path());
        return false;
    }
    // Keeps the requested point, not its projection on the mesh, so a later replan searches again
    // from the original request.
    destination_ = target;
    if (!plan()) {
        hasPath_ = false;
        return false;
    }
    return true;
}

// Runs after the mesh changed or the object was moved elsewhere, when the corridor's polygons no
// longer apply. velocity_ is kept, so a moving agent does not restart from rest.
void NavigationAgent::replan() {
    if (!snapToMesh()) {
        hasPath_ = false;
        return;
    }
    if (hasPath_) plan();
}

// The corridor's start moves along with the agent, so a planned path survives the offset;
// velocity_ is not touched.
void NavigationAgent::move(Vec3 offset) {
    if (!isActiveAndEnabled() || !world_ || (!onMesh_ && !snapToMesh())) return;
    if (flatDistance(transform().position(), lastPosition_) > 1e-4f) replan();
    Vec3 target = v3(corridor_->path.getPos()) + offset;
    corridor_->path.movePosition(&target.x, &world_->mesh()->query(), &corridor_->filter);
    const float* p = corridor_->path.getPos();
    place({p[0], p[1], p[2]});
}

std::vector<Vec3> NavigationAgent::pathCorners() const {
    std::vector<Vec3> out;
    if (!hasPath_ || !world_ || !world_->mesh()) return out;
    float verts[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    int n = corridor_->path.findCorners(verts, flags, polys, kMaxCorners, &world_->mesh()->query(),
                                        &corridor_->filter);
    for (int i = 0; i < n; ++i) out.push_back({verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2]});
    return out;
}

void NavigationAgent::step(float dt) {
    if (!onMesh_ && !snapToMesh()) return;
    // Someone else moved the object (a warp): start again from where it is now.
    if (flatDistance(transform().position(), lastPosition_) > 1e-4f) replan();
    dtNavMeshQuery& q = world_->mesh()->query();
    Vec3 pos = v3(corridor_->path.getPos());
    // Stays zero without a path or while isStopped, so the velocity below eases down to rest.
    Vec3 desired;
    bool arriving = false;
    Vec3 end = v3(corridor_->path.getTarget());
    float remaining = 0;
    if (hasPath_ && !isStopped) {
        float verts[kMaxCorners * 3];
        unsigned char flags[kMaxCorners];
        dtPolyRef polys[kMaxCorners];
        int n =
            corridor_->path.findCorners(verts, flags, polys, kMaxCorners, &q, &corridor_->filter);
        Vec3 prev = pos;
        for (int i = 0; i < n; ++i) {
            Vec3 c{verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2]};
            remaining += flatDistance(prev, c);
            prev = c;
        }
        // findCorners returns at most kMaxCorners corners. If the last is not the path's end, the
        // true distance is unknown and 1e9 stands for far away, which keeps the brake off.
        bool endInSight = n > 0 && (flags[n - 1] & DT_STRAIGHTPATH_END);
        remaining = endInSight ? std::max(0.0f, remaining - stoppingDistance) : 1e9f;
        // Corners practically at the agent are dropped, so none at all means the end is very near
        // and the straight distance will do.
        if (n == 0)
            remaining = std::max(0.0f, flatDistance(pos, end) - stoppingDistance),
            endInSight = true;
        Vec3 next = n > 0 ? Vec3{verts[0], verts[1], verts[2]} : end;
        Vec3 dir{next.x - pos.x, 0, next.z - pos.z};
        float len = dir.magnitude();
        // With acceleration 8 the brake limit at 1 m is sqrt(2 * 8 * 1) = 4, above the default
        // speed of 3.5; at 0.5 m it is 2.83 and takes over.
        float cruise = std::max(0.0f, speed);
        // Brake in time to stop on the spot: v^2 = 2 a d.
        if (endInSight && acceleration > 0)
            cruise = std::min(cruise, std::sqrt(2 * acceleration * remaining));
        if (len > 1e-6f) desired = dir * (cruise / len);
        // Arrives when this frame's travel covers the rest. With dt 0.02 and 0.02 m left, cruise
        // is only 0.57, but a current velocity of 1 still covers it; without the larger of the two
        // the agent could overshoot.
        arriving = endInSight && remaining <= std::max(cruise, velocity_.magnitude()) * dt + 1e-5f;
    }
    if (arriving) {
        // Land exactly on the destination (or stoppingDistance short of it).
        Vec3 stop = end;
        // Measured straight back from the end: with stoppingDistance 1 and the agent 1.02 m away,
        // it moves 0.02 m. An agent already closer stays where it is rather than backing off.
        if (stoppingDistance > 0) {
            Vec3 back{pos.x - end.x, 0, pos.z - end.z};
            float l = back.magnitude();
            if (l > stoppingDistance)
                stop = end + back * (stoppingDistance / l);
            else
                stop = pos;
        }
        corridor_->path.movePosition(&stop.x, &q, &corridor_->filter);
        const float* p = corridor_->path.getPos();
        // Only the height comes from the corridor, so x and z carry no rounding from the mesh
        // query.
        place({stop.x, p[1], stop.z});
        velocity_ = {};
        hasPath_ = false;
        return;
    }
    // An acceleration of 0 or less means no limit: the velocity reaches the desired one within
    // this step.
    float maxDelta = acceleration > 0 ? acceleration * dt : 1e9f;
    velocity_ = Vec3::moveTowards(velocity_, desired, maxDelta);
    if (velocity_.sqrMagnitude() < 1e-12f) {
        velocity_ = {};
        return;
    }
    Vec3 target = pos + velocity_ * dt;
    corridor_->path.movePosition(&target.x, &q, &corridor_->filter);
    const float* p = corridor_->path.getPos();
    Vec3 moved{p[0], p[1], p[2]};
    // Blocked (a wall, the end of a partial path): the agent stands and says so.
    Vec3 actual{moved.x - pos.x, 0, moved.z - pos.z};
    // An agent sliding along an edge keeps its commanded velocity; only one that moved less than a
    // micrometre is zeroed.
    if (actual.sqrMagnitude() < 1e-12f) velocity_ = {};
    place(moved);
    // A near-zero velocity has no usable heading. The turn is capped per step: 120 degrees per
    // second at dt 0.02 gives 2.4 degrees.
    if (updateRotation && velocity_.sqrMagnitude() > 1e-8f) {
        Quat want = Quat::lookRotation({velocity_.x, 0, velocity_.z});
        transform().setRotation(
            Quat::rotateTowards(transform().rotation(), want, angularSpeed * dt));
    }
}

}  // namespace host::nav
