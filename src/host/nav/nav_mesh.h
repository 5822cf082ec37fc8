// NavMesh: a baked walkable mesh held in a tile cache (so obstacles can cut it without a full
// re-bake), with the queries agents and the game ask of it. Built synchronously from
// world-space triangles plus the footprints of solid volumes whose tops must not be walkable.
// The library behind it depends on the build (nav_backend.h); its types stay behind it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/core/math.h"

namespace host::nav {

class NavBackend;
struct MeshSummary;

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

// A polygon of the mesh; 0 is none. Refs are the same in every build of the same input.
using PolyRef = std::uint32_t;

struct PathResult {
    int count = 0;         // polygons written
    bool partial = false;  // the end polygon could not be reached (or the path was cut short)
};

// A corner of a straight path.
struct StraightPoint {
    Vec3 position;
    std::uint8_t flags = 0;  // kStraightPath* bits
    PolyRef poly = 0;        // the polygon the path enters here
};
inline constexpr std::uint8_t kStraightPathStart = 1;
inline constexpr std::uint8_t kStraightPathEnd = 2;
inline constexpr std::uint8_t kStraightPathOffMesh = 4;

inline constexpr std::uint16_t kAllPolyFlags = 0xffff;

class NavMesh {
public:
    // Throws std::invalid_argument on bad settings or a level too large for the grids at this
    // cell size, and std::runtime_error when the bake fails; nothing is kept then.
    NavMesh(const BakeInput& input, const BakeSettings& settings);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const BakeSettings& settings() const { return settings_; }
    bool empty() const { return polygonCount() == 0; }
    int polygonCount() const;
    MeshSummary summary() const;

    // The box the tiles cover, world space.
    struct Bounds {
        Vec3 min, max;
    };
    Bounds bounds() const { return bounds_; }

    // Queries, world space. The nearest polygon whose flags meet includeFlags within
    // halfExtents of center (0 when none), and the nearest point on it.
    PolyRef findNearestPoly(Vec3 center, Vec3 halfExtents, Vec3& nearest,
                            std::uint16_t includeFlags = kAllPolyFlags) const;
    // The polygons from start to end (or to the reachable one nearest it), at most maxPath.
    PathResult findPath(PolyRef start, PolyRef end, Vec3 startPos, Vec3 endPos, PolyRef* path,
                        int maxPath) const;
    Vec3 closestPointOnPoly(PolyRef ref, Vec3 pos) const;
    // The corners of the shortest way through the polygons, start and end included.
    int findStraightPath(Vec3 start, Vec3 end, const PolyRef* path, int pathCount,
                         StraightPoint* points, int maxPoints) const;
    // Slides from startPos toward endPos over the surface, starting on start; the polygons
    // crossed go to visited, first to last. False when the move cannot start.
    bool moveAlongSurface(PolyRef start, Vec3 startPos, Vec3 endPos, Vec3& result, PolyRef* visited,
                          int& visitedCount, int maxVisited) const;
    // The height of the polygon's surface under pos; false, height untouched, off it.
    bool polyHeight(PolyRef ref, Vec3 pos, float& height) const;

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
    std::unique_ptr<NavBackend> backend_;
    BakeSettings settings_;
    Bounds bounds_;
    bool pending_ = false;
};

}  // namespace host::nav
