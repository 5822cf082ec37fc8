/*
 * Keeps an agent on the mesh through a path corridor, which holds its position there and the
 * polygons ahead. onEnable() must come first, as it makes the corridor and registers with the
 * world; setDestination() then plans, and step() steers, brakes and moves the corridor before
 * copying its position to the object. lastPosition_ holds the last point written, so move() and
 * step() can tell when something else moved the object and replan from there.
 */
#include "host/nav/navigation_agent.h"

#include <cmath>
#include <stdexcept>

#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/nav/navigation_world.h"
#include "host/nav/path_corridor.h"

namespace host::nav {
namespace {

// Sizes both the corridor and plan()'s buffer, so a planned path is no longer than the corridor
// was made for.
constexpr int kMaxPath = 256;
constexpr int kMaxCorners = 8;
const Vec3 kFindExtents{2, 4, 2};  // metres around the agent when placing it on the mesh

// Leaves out y, so a difference in height alone counts neither as a warp nor as distance left to
// go.
float flatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

struct NavigationAgent::Corridor {
    PathCorridor path{kMaxPath};
};

// Copies settings only. The corridor is owned, so a shared pointer would be deleted twice; the
// copy makes its own when enabled.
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

// Moves of the object go through here: a position set without updating lastPosition_ would look
// like a warp to the next step.
void NavigationAgent::place(Vec3 p) {
    transform().setPosition(p);
    lastPosition_ = p;
}

bool NavigationAgent::snapToMesh() {
    onMesh_ = false;
    NavMesh* mesh = world_ ? world_->mesh() : nullptr;
    if (!mesh || !corridor_) return false;
    Vec3 pos = transform().position();
    Vec3 nearest;
    const PolyRef ref = mesh->findNearestPoly(pos, kFindExtents, nearest);
    if (!ref) return false;
    // Starts the corridor over at this polygon, so a path that is still wanted must be planned
    // again, as replan() does.
    corridor_->path.reset(ref, nearest);
    onMesh_ = true;
    place({pos.x, nearest.y, pos.z});
    // The nearest point may be beside the agent when it stood just off the mesh.
    if (flatDistance(pos, nearest) > 1e-4f) place(nearest);
    return true;
}

// Uses the mesh and the corridor unchecked, so the agent must have been snapped to the mesh first.
bool NavigationAgent::plan() {
    const NavMesh& mesh = *world_->mesh();
    const Vec3 pos = corridor_->path.position();
    const PolyRef startRef = corridor_->path.firstPoly();
    Vec3 end;
    // Reaches 5 m sideways and 10 m up or down, so a target a little off the mesh still finds a
    // polygon. destination_ keeps the point asked for, and later replans search from it again.
    const PolyRef endRef = mesh.findNearestPoly(destination_, {5, 10, 5}, end);
    if (!startRef || !endRef) return false;
    PolyRef polys[kMaxPath];
    const int n = mesh.findPath(startRef, endRef, pos, end, polys, kMaxPath).count;
    if (n == 0) return false;
    // A partial path ends at the point nearest the target on its last polygon.
    if (polys[n - 1] != endRef) end = mesh.closestPointOnPoly(polys[n - 1], end);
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
    // Stored before planning, because plan() reads it.
    destination_ = target;
    if (!plan()) {
        hasPath_ = false;
        return false;
    }
    return true;
}

void NavigationAgent::replan() {
    if (!snapToMesh()) {
        hasPath_ = false;
        return;
    }
    if (hasPath_) plan();
}

void NavigationAgent::move(Vec3 offset) {
    if (!isActiveAndEnabled() || !world_ || (!onMesh_ && !snapToMesh())) return;
    // Without this the offset would start from the corridor's old position, and place() would pull
    // a warped object back there.
    if (flatDistance(transform().position(), lastPosition_) > 1e-4f) replan();
    corridor_->path.movePosition(corridor_->path.position() + offset, *world_->mesh());
    place(corridor_->path.position());
}

std::vector<Vec3> NavigationAgent::pathCorners() const {
    std::vector<Vec3> out;
    if (!hasPath_ || !world_ || !world_->mesh()) return out;
    StraightPoint corners[kMaxCorners];
    const int n = corridor_->path.findCorners(*world_->mesh(), corners, kMaxCorners);
    for (int i = 0; i < n; ++i) out.push_back(corners[i].position);
    return out;
}

void NavigationAgent::step(float dt) {
    if (!onMesh_ && !snapToMesh()) return;
    // Someone else moved the object (a warp): start again from where it is now.
    if (flatDistance(transform().position(), lastPosition_) > 1e-4f) replan();
    const NavMesh& mesh = *world_->mesh();
    Vec3 pos = corridor_->path.position();
    Vec3 desired;
    bool arriving = false;
    Vec3 end = corridor_->path.target();
    float remaining = 0;
    if (hasPath_ && !isStopped) {
        StraightPoint corners[kMaxCorners];
        const int n = corridor_->path.findCorners(mesh, corners, kMaxCorners);
        Vec3 prev = pos;
        for (int i = 0; i < n; ++i) {
            remaining += flatDistance(prev, corners[i].position);
            prev = corners[i].position;
        }
        bool endInSight = n > 0 && (corners[n - 1].flags & kStraightPathEnd);
        // The sum covers the whole way only if the last corner is the path's end: legs of 3 and 4
        // m with a stoppingDistance of 1 leave 6. Otherwise a huge value keeps the agent from
        // braking or arriving early.
        remaining = endInSight ? std::max(0.0f, remaining - stoppingDistance) : 1e9f;
        if (n == 0)
            remaining = std::max(0.0f, flatDistance(pos, end) - stoppingDistance),
            endInSight = true;
        Vec3 next = n > 0 ? corners[0].position : end;
        Vec3 dir{next.x - pos.x, 0, next.z - pos.z};
        float len = dir.magnitude();
        // A negative speed counts as standing. With an acceleration of 8 and 0.25 m left, the
        // braking limit below is sqrt(2 * 8 * 0.25) = 2 m/s.
        float cruise = std::max(0.0f, speed);
        // Brake in time to stop on the spot: v^2 = 2 a d.
        if (endInSight && acceleration > 0)
            cruise = std::min(cruise, std::sqrt(2 * acceleration * remaining));
        if (len > 1e-6f) desired = dir * (cruise / len);
        // Arrives when this step could cover the rest, so the agent does not overshoot: at 0.9 m/s
        // and a dt of 0.02 it covers 0.018 m, enough for 0.015 m left.
        arriving = endInSight && remaining <= std::max(cruise, velocity_.magnitude()) * dt + 1e-5f;
    }
    if (arriving) {
        // Land exactly on the destination (or stoppingDistance short of it).
        Vec3 stop = end;
        // Stops on the line from the target back to the agent: target x = 10, agent x = 7 and a
        // distance of 2 give x = 8. An agent already closer than that stays where it is instead of
        // backing away.
        if (stoppingDistance > 0) {
            Vec3 back{pos.x - end.x, 0, pos.z - end.z};
            float l = back.magnitude();
            if (l > stoppingDistance)
                stop = end + back * (stoppingDistance / l);
            else
                stop = pos;
        }
        corridor_->path.movePosition(stop, mesh);
        // Takes x and z from the stop point itself and only the height from the corridor, so the
        // landing is exact.
        place({stop.x, corridor_->path.position().y, stop.z});
        velocity_ = {};
        hasPath_ = false;
        return;
    }
    // The same limit brakes an agent that is stopped or has no path, since desired is then zero.
    // With no positive acceleration the speed changes at once.
    float maxDelta = acceleration > 0 ? acceleration * dt : 1e9f;
    velocity_ = Vec3::moveTowards(velocity_, desired, maxDelta);
    if (velocity_.sqrMagnitude() < 1e-12f) {
        velocity_ = {};
        return;
    }
    corridor_->path.movePosition(pos + velocity_ * dt, mesh);
    Vec3 moved = corridor_->path.position();
    // Blocked (a wall, the end of a partial path): the agent stands and says so.
    Vec3 actual{moved.x - pos.x, 0, moved.z - pos.z};
    // Judged by the distance really moved, not by the velocity asked for.
    if (actual.sqrMagnitude() < 1e-12f) velocity_ = {};
    place(moved);
    // Needs a clear direction to face, so a nearly still agent keeps its rotation. At 120 degrees
    // per second and a dt of 0.02 it turns at most 2.4 degrees.
    if (updateRotation && velocity_.sqrMagnitude() > 1e-8f) {
        Quat want = Quat::lookRotation({velocity_.x, 0, velocity_.z});
        transform().setRotation(
            Quat::rotateTowards(transform().rotation(), want, angularSpeed * dt));
    }
}

}  // namespace host::nav
