/*
 * Keeps one navigation mesh in step with the obstacles that cut it and the agents that walk on it.
 * A hook in the engine's navigation phase steps the enabled agents each frame. When one obstacle
 * changes, its old cut is removed, a new one applied and the mesh updated, and agents re-plan only
 * if the mesh changed. An obstacle's ref_ ties it to its cut, zero meaning none, and has to be
 * cleared whenever that cut or the mesh goes. Agents and obstacles are held by plain pointer, so
 * they must be removed before they are destroyed.
 */
#include "host/nav/navigation_world.h"

#include <algorithm>
#include <cmath>

#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/nav/navigation_agent.h"
#include "host/nav/navigation_obstacle.h"
#include "host/render/draw_list.h"

namespace host::nav {

NavigationWorld::NavigationWorld(Engine& engine) : engine_(engine) {
    engine_.addHook(FramePhase::Navigation, [this] { update(engine_.time().deltaTime); });
}

NavigationWorld::~NavigationWorld() = default;

void NavigationWorld::setMesh(std::unique_ptr<NavMesh> mesh) {
    // The ids belong to the outgoing mesh, so they are cleared before the swap and none can be
    // used on its successor.
    for (NavigationObstacle* o : obstacles_) o->ref_ = 0;
    mesh_ = std::move(mesh);
    ++meshVersion_;
    for (NavigationObstacle* o : obstacles_) applyObstacle(*o);
    if (mesh_) mesh_->updateObstacles();
    meshChanged();
}

void NavigationWorld::recutMesh() {
    if (!mesh_) return;
    for (NavigationObstacle* o : obstacles_)
        if (o->ref_) mesh_->removeObstacle(o->ref_), o->ref_ = 0;
    // applyObstacle skips an obstacle that no longer carves or is disabled, so that one stays
    // uncut with ref_ at zero.
    for (NavigationObstacle* o : obstacles_) applyObstacle(*o);
    mesh_->updateObstacles();
    meshChanged();
}

void NavigationWorld::meshChanged() {
    for (NavigationAgent* a : agents_) a->replan();
}

bool NavigationWorld::samplePosition(Vec3 source, NavMeshHit& hit, float maxDistance,
                                     int areaMask) const {
    hit = {};
    // Written as a negation so that a NaN distance is turned away along with a negative one.
    if (!mesh_ || !(maxDistance >= 0)) return false;
    Vec3 at;
    if (!mesh_->findNearestPoly(source, {maxDistance, maxDistance, maxDistance}, at,
                                static_cast<std::uint16_t>(areaMask & 0xffff)))
        return false;
    float d = Vec3::distance(at, source);
    // The search volume is a box whose corners lie beyond the limit: with maxDistance 2, a point
    // off by 1.5 in x and z is inside it but 2.12 m away.
    if (d > maxDistance) return false;
    hit = {at, d, true};
    return true;
}

bool NavigationWorld::findPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
    corners.clear();
    if (!mesh_) return false;
    constexpr int kMaxPolys = 256, kMaxCorners = 64;
    const Vec3 ext{5, 10, 5};
    const NavMesh& mesh = *mesh_;
    Vec3 start, end;
    const PolyRef startRef = mesh.findNearestPoly(from, ext, start);
    const PolyRef endRef = mesh.findNearestPoly(to, ext, end);
    if (!startRef || !endRef) return false;
    PolyRef polys[kMaxPolys];
    const int n = mesh.findPath(startRef, endRef, start, end, polys, kMaxPolys).count;
    if (n == 0) return false;
    // A last polygon other than endRef means the goal was not reached, so the end moves onto the
    // polygon the path did reach.
    if (polys[n - 1] != endRef) end = mesh.closestPointOnPoly(polys[n - 1], end);
    StraightPoint points[kMaxCorners];
    const int count = mesh.findStraightPath(start, end, polys, n, points, kMaxCorners);
    for (int i = 0; i < count; ++i) corners.push_back(points[i].position);
    return !corners.empty();
}

void NavigationWorld::update(float dt) {
    if (dt <= 0 || !mesh_) return;  // paused: agents keep their place and velocity
    for (NavigationAgent* a : agents_)
        if (a->isActiveAndEnabled()) a->step(dt);
}

void NavigationWorld::add(NavigationAgent& a) {
    if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) agents_.push_back(&a);
}
void NavigationWorld::remove(NavigationAgent& a) {
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &a), agents_.end());
}

void NavigationWorld::add(NavigationObstacle& o) {
    if (std::find(obstacles_.begin(), obstacles_.end(), &o) != obstacles_.end()) return;
    obstacles_.push_back(&o);
    obstacleChanged(o);
}

void NavigationWorld::remove(NavigationObstacle& o) {
    obstacles_.erase(std::remove(obstacles_.begin(), obstacles_.end(), &o), obstacles_.end());
    if (mesh_ && o.ref_) {
        mesh_->removeObstacle(o.ref_);
        o.ref_ = 0;
        if (mesh_->updateObstacles()) meshChanged();
    }
}

void NavigationWorld::obstacleChanged(NavigationObstacle& o) {
    if (!mesh_) return;
    if (o.ref_) mesh_->removeObstacle(o.ref_), o.ref_ = 0;
    applyObstacle(o);
    if (mesh_->updateObstacles()) meshChanged();
}

void NavigationWorld::applyObstacle(NavigationObstacle& o) {
    if (!mesh_ || !o.carving_ || !o.isActiveAndEnabled()) return;
    const Transform& t = o.transform();
    Vec3 scale = t.lossyScale();
    scale = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    Vec3 c = t.position() + t.rotation() * Vec3::scale(o.center, scale);
    // Agents keep their radius from the cut as they do from the baked edges.
    float pad = mesh_->settings().agentRadius;
    if (o.shape == ObstacleShape::Box) {
        // Half extents grow sideways only: size (2, 1, 4) at scale 1 with a 0.5 m agent radius
        // gives (1.5, 0.5, 2.5).
        Vec3 he = Vec3::scale(o.size, scale) * 0.5f + Vec3{pad, 0, pad};
        Vec3 fwd = t.rotation() * Vec3::forward();
        // Only the heading is kept; an obstacle's tilt does not turn the box.
        float yaw = std::atan2(fwd.x, fwd.z) * kRad2Deg;
        // The tile cache's yaw turns the other way round about y.
        o.ref_ = mesh_->addBox(c, he, -yaw);
    } else {
        // The larger sideways scale is taken, since the cut is round and must cover the wider
        // axis.
        float r = o.radius * std::max(scale.x, scale.z) + pad;
        float h = o.height * scale.y;
        o.ref_ = mesh_->addCylinder(c - Vec3{0, h * 0.5f, 0}, r, h);
    }
    o.appliedPosition_ = t.position();
    o.appliedRotation_ = t.rotation();
}

void NavigationWorld::appendDebugLines(std::vector<Vec3>& lines) const {
    if (mesh_) mesh_->appendEdges(lines);
    for (NavigationAgent* a : agents_) {
        Vec3 prev = a->transform().position();
        for (Vec3 c : a->pathCorners()) {
            // Lines are stored as point pairs, so each corner closes one segment and opens the
            // next.
            lines.push_back(prev);
            lines.push_back(c);
            prev = c;
        }
    }
}

void NavigationWorld::drawDebug(render::DrawList& list) const {
    if (debugDraw) appendDebugLines(list.debugLines);
}

}  // namespace host::nav
