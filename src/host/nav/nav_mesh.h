// NavMesh: a baked walkable mesh held in a DetourTileCache (so obstacles can cut it without a
// full re-bake), the Detour mesh built from it, and a query object. Built synchronously from
// world-space triangles plus the footprints of solid volumes whose tops must not be walkable.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/core/math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;
class dtQueryFilter;

namespace host::nav {

struct BakeSettings {
    float agentRadius = 0.5f;  // metres; walkable area keeps this far from edges
    float agentHeight = 2;     // metres of headroom
    float agentClimb = 0.4f;   // metres of step
    float agentSlope = 45;     // degrees
    float cellSize = 0;        // metres; 0 picks agentRadius / 3
};

// A solid volume (a wall, a piece of furniture): its top and footprint are not walkable.
struct SolidVolume {
    Vec3 corners[4];  // footprint in world space, counter-clockwise seen from above (y ignored)
    float minY = 0, maxY = 0;
};

struct BakeInput {
    std::vector<Vec3> vertices;       // world space
    std::vector<int> triangles;       // three indices each; the up-facing ones are ground
    std::vector<SolidVolume> solids;  // marked unwalkable
};

class NavMesh {
public:
    // Throws std::invalid_argument on bad settings or a level too large for the grids at this
    // cell size, and std::runtime_error when Recast fails; nothing is kept then.
    NavMesh(const BakeInput& input, const BakeSettings& settings);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    dtNavMesh& mesh() { return *mesh_; }
    dtNavMeshQuery& query() { return *query_; }
    dtTileCache& tileCache() { return *cache_; }
    const BakeSettings& settings() const { return settings_; }
    bool empty() const { return polygonCount() == 0; }
    int polygonCount() const;

    // The box the tiles cover, world space.
    struct Bounds {
        Vec3 min, max;
    };
    Bounds bounds() const;

    // Carving obstacles, in world space. Return 0 on failure, and for an obstacle that is not
    // finite or lies wholly outside bounds() (it would cut nothing).
    std::uint32_t addBox(Vec3 center, Vec3 halfExtents, float yawDeg);
    std::uint32_t addCylinder(Vec3 bottomCenter, float radius, float height);
    void removeObstacle(std::uint32_t ref);
    // Rebuilds the tiles that obstacles changed; true when something changed.
    bool updateObstacles();

    // Edges of every polygon, as pairs of world points.
    void appendEdges(std::vector<Vec3>& lines) const;

private:
    void build(const BakeInput& input, const BakeSettings& settings);
    void release();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    BakeSettings settings_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtTileCache* cache_ = nullptr;
    bool pending_ = false;
};

}  // namespace host::nav
