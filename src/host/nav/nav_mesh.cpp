/*
 * Forwards plain-value queries to the backend that the constructor bakes, and puts obstacle edits
 * through the backend's request queue. When that queue is full, an add or a removal runs
 * updateObstacles() to make room and then asks again. pending_ remembers that an edit was asked
 * for since the last update, and updateObstacles() answers with it.
 */
#include "host/nav/nav_mesh.h"

#include <cmath>

#include "host/nav/nav_backend.h"

namespace host::nav {
namespace {

// Whether an obstacle's bounds are finite and touch the tiles: the tile cache walks every
// tile position between an obstacle's bounds, so others are left out.
bool touches(const NavMesh::Bounds& mesh, Vec3 lo, Vec3 hi) {
    // NaN would fail the comparisons below anyway, but infinite bounds could pass them.
    for (float f : {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z})
        if (!std::isfinite(f)) return false;
    return lo.x <= mesh.max.x && hi.x >= mesh.min.x && lo.y <= mesh.max.y && hi.y >= mesh.min.y &&
           lo.z <= mesh.max.z && hi.z >= mesh.min.z;
}

}  // namespace

NavMesh::NavMesh(const BakeInput& in, const BakeSettings& s) : settings_(s) {
    const BakePlan plan = planBake(in, s);
    // The far x and z come from whole tiles, not from the input's box: 3 tiles of 8 m starting at
    // x = -2 end at 22.
    bounds_ = {plan.boundsMin,
               {plan.boundsMin.x + plan.tilesX * plan.tileWorld, plan.boundsMax.y,
                plan.boundsMin.z + plan.tilesZ * plan.tileWorld}};
    backend_ = bakeNavBackend(in, plan);
}

// Defined here because unique_ptr needs the complete NavBackend to delete it, and the header only
// forward-declares it.
NavMesh::~NavMesh() = default;

int NavMesh::polygonCount() const {
    return backend_->polygonCount();
}

MeshSummary NavMesh::summary() const {
    return backend_->summary();
}

PolyRef NavMesh::findNearestPoly(Vec3 center, Vec3 halfExtents, Vec3& nearest,
                                 std::uint16_t includeFlags) const {
    return backend_->findNearestPoly(center, halfExtents, includeFlags, nearest);
}

PathResult NavMesh::findPath(PolyRef start, PolyRef end, Vec3 startPos, Vec3 endPos, PolyRef* path,
                             int maxPath) const {
    if (!path || maxPath <= 0) return {};
    return backend_->findPath(start, end, startPos, endPos, path, maxPath);
}

Vec3 NavMesh::closestPointOnPoly(PolyRef ref, Vec3 pos) const {
    return backend_->closestPointOnPoly(ref, pos);
}

int NavMesh::findStraightPath(Vec3 start, Vec3 end, const PolyRef* path, int pathCount,
                              StraightPoint* points, int maxPoints) const {
    // An empty output would be written through a null pointer by the library.
    if (!path || pathCount <= 0 || !points || maxPoints <= 0) return 0;
    return backend_->findStraightPath(start, end, path, pathCount, points, maxPoints);
}

bool NavMesh::moveAlongSurface(PolyRef start, Vec3 startPos, Vec3 endPos, Vec3& result,
                               PolyRef* visited, int& visitedCount, int maxVisited) const {
    // Cleared before the check, so a refused move also reports no visited polygons.
    visitedCount = 0;
    if (!visited || maxVisited <= 0) return false;
    return backend_->moveAlongSurface(start, startPos, endPos, result, visited, visitedCount,
                                      maxVisited);
}

bool NavMesh::polyHeight(PolyRef ref, Vec3 pos, float& height) const {
    return backend_->polyHeight(ref, pos, height);
}

std::uint32_t NavMesh::addBox(Vec3 c, Vec3 he, float yawDeg) {
    // Half the footprint's diagonal: half extents 3 and 4 reach 5. A box that just misses the
    // tiles may pass, rather than one that touches them being refused.
    float reach = std::sqrt(he.x * he.x + he.z * he.z);  // any yaw
    if (!std::isfinite(yawDeg) || !touches(bounds(), {c.x - reach, c.y - he.y, c.z - reach},
                                           {c.x + reach, c.y + he.y, c.z + reach}))
        return 0;
    bool full = false;
    // A 0 with full still false is a lasting failure and ends the loop. The ref is tested first,
    // so a retry that succeeds ends it whatever full holds.
    std::uint32_t ref;
    while ((ref = backend_->addBox(c, he, yawDeg * kDeg2Rad, full)) == 0 && full) updateObstacles();
    // Set after the loop, because updateObstacles() inside it clears the flag.
    pending_ = true;
    return ref;
}

std::uint32_t NavMesh::addCylinder(Vec3 bottom, float radius, float height) {
    if (!touches(bounds(), {bottom.x - radius, bottom.y, bottom.z - radius},
                 {bottom.x + radius, bottom.y + height, bottom.z + radius}))
        return 0;
    bool full = false;
    std::uint32_t ref;
    while ((ref = backend_->addCylinder(bottom, radius, height, full)) == 0 && full)
        updateObstacles();
    pending_ = true;
    return ref;
}

void NavMesh::removeObstacle(std::uint32_t ref) {
    if (!ref) return;
    for (bool full = true; full;) {
        // Cleared before each request, since the loop goes round again only when this request
        // reports a full queue.
        full = false;
        backend_->removeObstacle(ref, full);
        if (full) updateObstacles();
    }
    pending_ = true;
}

bool NavMesh::updateObstacles() {
    bool changed = pending_;
    // Runs rounds until the backend has nothing left to do; the limit keeps a backend that never
    // finishes from hanging the caller.
    for (int guard = 0; guard < 10000 && !backend_->updateObstacles(); ++guard) {
    }
    pending_ = false;
    return changed;
}

void NavMesh::appendEdges(std::vector<Vec3>& lines) const {
    backend_->appendEdges(lines);
}

}  // namespace host::nav
