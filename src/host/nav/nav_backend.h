// NavBackend: the navigation library behind NavMesh, one per build. The desktop's runs on
// Debian's Recast/Detour (detour_backend.cpp); the browser's on the same library compiled to
// its own WebAssembly module, reached through a JavaScript shim (web_backend.cpp). Both bake
// from one BakePlan, so the grids and their checks are shared, and answer in plain values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/core/math.h"
#include "host/nav/nav_mesh.h"

namespace host::nav {

// The grids of a bake, worked out and checked from the input and the settings before
// anything is allocated (bake_plan.cpp).
struct BakePlan {
    float cellSize = 0, cellHeight = 0;
    float agentRadius = 0, agentHeight = 0, agentClimb = 0, agentSlope = 0;
    Vec3 boundsMin, boundsMax;  // the input's box, the agent's height added on top
    float tileWorld = 0;        // metres a tile spans
    int tilesX = 0, tilesZ = 0;
    int walkableHeight = 0, walkableClimb = 0, walkableRadius = 0;  // cells
    int border = 0;                                                 // cells around a tile
    int maxTiles = 0;                // tile-cache layers: tilesX * tilesZ * kMaxLayersPerTile
    int meshTileBits = 0;            // of a polygon ref, for the tiles; the rest address polygons
    std::size_t tileBuildBytes = 0;  // the tile cache's working memory for one tile's build
};

inline constexpr int kTileCells = 48;
inline constexpr int kMaxLayersPerTile = 8;
inline constexpr int kMaxObstacles = 256;
inline constexpr int kQueryNodes = 4096;

// Throws std::invalid_argument as NavMesh's constructor says.
BakePlan planBake(const BakeInput& input, const BakeSettings& settings);

// The tile cache builds a tile's polygons in a fixed block of working memory (the browser's
// library offers nothing else); this is its size for tiles of tileCells x tileCells cells,
// with room for the contours obstacles add. A build that runs short fails, naming the tile.
std::size_t tileBuildBytes(int tileCells);

// What a mesh is made of, for comparing two builds of it: counts and a hash over every
// tile's vertices, polygons (corners, neighbours, flags, areas) and polygon refs.
struct MeshSummary {
    int tiles = 0, polygons = 0, vertices = 0;
    std::uint64_t hash = 0;
};

// Hashes 32-bit words the same way in every build (FNV-1a over their little-endian bytes).
class MeshHasher {
public:
    void add(std::uint32_t word);
    void add(float f);
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 1469598103934665603ull;
};

class NavBackend {
public:
    virtual ~NavBackend() = default;

    virtual int polygonCount() const = 0;
    virtual MeshSummary summary() const = 0;
    virtual void appendEdges(std::vector<Vec3>& lines) const = 0;

    // 0 when no polygon whose flags meet includeFlags lies within halfExtents of center.
    virtual PolyRef findNearestPoly(Vec3 center, Vec3 halfExtents, std::uint16_t includeFlags,
                                    Vec3& nearest) const = 0;
    virtual PathResult findPath(PolyRef start, PolyRef end, Vec3 startPos, Vec3 endPos,
                                PolyRef* path, int maxPath) const = 0;
    virtual Vec3 closestPointOnPoly(PolyRef ref, Vec3 pos) const = 0;
    virtual int findStraightPath(Vec3 start, Vec3 end, const PolyRef* path, int pathCount,
                                 StraightPoint* points, int maxPoints) const = 0;
    // False when the move could not start (an invalid polygon or a point that is not finite).
    virtual bool moveAlongSurface(PolyRef start, Vec3 startPos, Vec3 endPos, Vec3& result,
                                  PolyRef* visited, int& visitedCount, int maxVisited) const = 0;
    // The height of the polygon's surface under pos; false (height untouched) off it.
    virtual bool polyHeight(PolyRef ref, Vec3 pos, float& height) const = 0;

    // Obstacles, by refs that are never 0. queueFull: the request queue is full (update,
    // then ask again); an add that fails otherwise (too many obstacles) answers 0.
    virtual std::uint32_t addBox(Vec3 center, Vec3 halfExtents, float yawRad, bool& queueFull) = 0;
    virtual std::uint32_t addCylinder(Vec3 bottomCenter, float radius, float height,
                                      bool& queueFull) = 0;
    virtual void removeObstacle(std::uint32_t ref, bool& queueFull) = 0;
    // One round of rebuilding tiles that obstacles changed; true once nothing is left to do.
    // Throws std::runtime_error when a tile cannot be rebuilt.
    virtual bool updateObstacles() = 0;
};

// Bakes with this build's backend; throws std::runtime_error naming the step that failed.
std::unique_ptr<NavBackend> bakeNavBackend(const BakeInput& input, const BakePlan& plan);

}  // namespace host::nav
