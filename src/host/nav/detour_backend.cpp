// The desktop's navigation backend: Debian's Recast/Detour, linked.
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "host/nav/nav_backend.h"
#include "host/nav/tile_build_memory.h"

namespace host::nav {
namespace {

static_assert(RC_SPAN_MAX_HEIGHT == 8191, "bake_plan.cpp checks levels against this height");
// findPath and its siblings hand PolyRef arrays straight to Detour, which fills them as dtPolyRef,
// so the sizes must match.
static_assert(sizeof(dtPolyRef) == sizeof(PolyRef), "polygon refs are 32 bits in every build");
static_assert(DT_STRAIGHTPATH_START == kStraightPathStart &&
              DT_STRAIGHTPATH_END == kStraightPathEnd &&
              DT_STRAIGHTPATH_OFFMESH_CONNECTION == kStraightPathOffMesh);

// Tiles are small; storing them uncompressed costs little memory and no time.
struct PassThroughCompressor final : dtTileCacheCompressor {
    // A plain copy never grows, so the input size is bound enough for the output buffer.
    int maxCompressedSize(const int size) override { return size; }
    dtStatus compress(const unsigned char* in, const int n, unsigned char* out, const int,
                      int* outN) override {
        std::memcpy(out, in, n);
        *outN = n;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* in, const int n, unsigned char* out, const int,
                        int* outN) override {
        std::memcpy(out, in, n);
        *outN = n;
        return DT_SUCCESS;
    }
};

// The same fixed block the browser's library gives a tile's build, so a level that would run
// short there runs short here too.
struct FixedTileMemory final : dtTileCacheAlloc {
    explicit FixedTileMemory(std::size_t bytes) : block(bytes) {}
    // Memory comes back all at once: the tile cache calls reset before it builds each tile, which
    // is why free does nothing.
    void reset() override { block.reset(); }
    void* alloc(const size_t size) override { return block.take(size); }
    void free(void*) override {}
    TileBuildMemory block;
};

// Every walkable polygon becomes area 0 with flag bit 0, so area masks select it.
struct PolyProcess final : dtTileCacheMeshProcess {
    // Runs for each mesh tile built, in the bake and again when an obstacle changes a tile.
    // Detour's walkable value is rewritten to area 0 before the flag is derived, giving flag 1;
    // area 3 would give flag 8. Areas from 16 up do not fit the 16-bit flags and get none, so no
    // filter selects them.
    void process(dtNavMeshCreateParams* params, unsigned char* areas,
                 unsigned short* flags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            if (areas[i] == DT_TILECACHE_WALKABLE_AREA) areas[i] = 0;
            flags[i] = areas[i] < 16 ? static_cast<unsigned short>(1u << areas[i]) : 0;
        }
    }
};

Vec3 v3(const float* p) {
    return {p[0], p[1], p[2]};
}

// Owns the Detour objects and answers queries on them. bake must have succeeded before any other
// method is called, as those use the pointers unchecked. Obstacle calls only queue a request in
// the tile cache; updateObstacles carries it into the mesh. The const queries share query_'s
// search state and the scratch vectors, so they must not run on several threads at once.
class DetourBackend final : public NavBackend {
public:
    explicit DetourBackend(std::size_t tileBytes) : memory_(tileBytes) {}
    // Detour's free functions accept null, so this also cleans up after a bake that threw halfway.
    ~DetourBackend() override {
        dtFreeNavMeshQuery(query_);
        dtFreeNavMesh(mesh_);
        dtFreeTileCache(cache_);
    }

    void bake(const BakeInput& in, const BakePlan& p);

    int polygonCount() const override {
        int n = 0;
        // The const reference is needed: Detour's public getTile is the const overload, the other
        // one is private.
        const dtNavMesh& m = *mesh_;
        // Slots are a fixed pool; an unused one has a null header and is skipped, here and in the
        // other walks over the mesh.
        for (int i = 0; i < m.getMaxTiles(); ++i)
            if (const dtMeshTile* t = m.getTile(i); t && t->header) n += t->header->polyCount;
        return n;
    }

    // Counts the mesh's contents and feeds them to the hash in one fixed order. Reordering, adding
    // or dropping a word changes the hash of every non-empty mesh, so stored hashes would no
    // longer match.
    MeshSummary summary() const override {
        MeshSummary s;
        MeshHasher h;
        const dtNavMesh& m = *mesh_;
        for (int i = 0; i < m.getMaxTiles(); ++i) {
            const dtMeshTile* t = m.getTile(i);
            if (!t || !t->header) continue;
            const dtMeshHeader& hd = *t->header;
            ++s.tiles;
            s.polygons += hd.polyCount;
            s.vertices += hd.vertCount;
            for (std::uint32_t w : {std::uint32_t(i), std::uint32_t(hd.x), std::uint32_t(hd.y),
                                    std::uint32_t(hd.layer), std::uint32_t(hd.polyCount),
                                    std::uint32_t(hd.vertCount)})
                h.add(w);
            for (int v = 0; v < hd.vertCount * 3; ++v) h.add(t->verts[v]);
            // The base ref holds the tile's salt, which Detour advances when a tile is removed. A
            // tile rebuilt to the same shape therefore still changes the hash.
            const dtPolyRef base = m.getPolyRefBase(t);
            for (int k = 0; k < hd.polyCount; ++k) {
                const dtPoly& poly = t->polys[k];
                h.add(std::uint32_t(base | dtPolyRef(k)));
                h.add(std::uint32_t(poly.vertCount));
                h.add(std::uint32_t(poly.flags));
                h.add(std::uint32_t(poly.getArea()));
                for (int c = 0; c < poly.vertCount; ++c) {
                    h.add(std::uint32_t(poly.verts[c]));
                    h.add(std::uint32_t(poly.neis[c]));
                }
            }
        }
        s.hash = h.value();
        return s;
    }

    // Adds two points per edge to whatever lines already holds, so a quad adds 8. An edge shared
    // by two polygons is added once for each.
    void appendEdges(std::vector<Vec3>& lines) const override {
        const dtNavMesh& m = *mesh_;
        for (int i = 0; i < m.getMaxTiles(); ++i) {
            const dtMeshTile* t = m.getTile(i);
            if (!t || !t->header) continue;
            for (int p = 0; p < t->header->polyCount; ++p) {
                const dtPoly& poly = t->polys[p];
                for (int k = 0; k < poly.vertCount; ++k) {
                    lines.push_back(v3(&t->verts[poly.verts[k] * 3]));
                    // The modulo closes the outline: in a quad, corner 3 joins back to corner 0.
                    lines.push_back(v3(&t->verts[poly.verts[(k + 1) % poly.vertCount] * 3]));
                }
            }
        }
    }

    // Uses a filter of its own built from includeFlags, tested against the flags PolyProcess sets;
    // mask 1 selects area 0. Returns 0 when no polygon lies within the box, and nearest is then
    // center itself, since p starts as a copy of it.
    PolyRef findNearestPoly(Vec3 center, Vec3 halfExtents, std::uint16_t includeFlags,
                            Vec3& nearest) const override {
        dtQueryFilter filter;
        filter.setIncludeFlags(includeFlags);
        dtPolyRef ref = 0;
        float p[3] = {center.x, center.y, center.z};
        query_->findNearestPoly(&center.x, &halfExtents.x, &filter, &ref, p);
        nearest = v3(p);
        return ref;
    }

    // A failed search gives an empty result. A partial one is still a success: the corridor then
    // ends at the polygon nearest the goal that the search could reach. path must have room for
    // maxPath refs.
    PathResult findPath(PolyRef start, PolyRef end, Vec3 startPos, Vec3 endPos, PolyRef* path,
                        int maxPath) const override {
        int n = 0;
        dtStatus st =
            query_->findPath(start, end, &startPos.x, &endPos.x, &filter_, path, &n, maxPath);
        if (dtStatusFailed(st)) return {};
        return {n, (st & DT_PARTIAL_RESULT) != 0};
    }

    // For a ref that is no longer valid, out is left as filled here and pos comes back unchanged.
    Vec3 closestPointOnPoly(PolyRef ref, Vec3 pos) const override {
        float out[3] = {pos.x, pos.y, pos.z};
        query_->closestPointOnPoly(ref, &pos.x, out, nullptr);
        return v3(out);
    }

    // Detour writes positions, flags and refs to three separate arrays, so they go to scratch
    // vectors kept between calls and are then merged into points. At most maxPoints entries are
    // written, and a failure returns 0.
    int findStraightPath(Vec3 start, Vec3 end, const PolyRef* path, int pathCount,
                         StraightPoint* points, int maxPoints) const override {
        std::vector<float>& verts = scratchVerts_;
        verts.resize(static_cast<std::size_t>(maxPoints) * 3);
        scratchFlags_.resize(static_cast<std::size_t>(maxPoints));
        scratchRefs_.resize(static_cast<std::size_t>(maxPoints));
        int n = 0;
        query_->findStraightPath(&start.x, &end.x, path, pathCount, verts.data(),
                                 scratchFlags_.data(), scratchRefs_.data(), &n, maxPoints);
        for (int i = 0; i < n; ++i)
            points[i] = {v3(&verts[static_cast<std::size_t>(i) * 3]), scratchFlags_[i],
                         scratchRefs_[i]};
        return n;
    }

    // Returns false and leaves result alone when Detour refuses the move. The resulting y is not
    // snapped to the surface; polyHeight with the last visited polygon gives that height.
    bool moveAlongSurface(PolyRef start, Vec3 startPos, Vec3 endPos, Vec3& result, PolyRef* visited,
                          int& visitedCount, int maxVisited) const override {
        float out[3];
        dtStatus st = query_->moveAlongSurface(start, &startPos.x, &endPos.x, &filter_, out,
                                               visited, &visitedCount, maxVisited);
        if (dtStatusFailed(st)) return false;
        result = v3(out);
        return true;
    }

    // Fails when pos lies outside the polygon seen from above, and height then keeps its value.
    bool polyHeight(PolyRef ref, Vec3 pos, float& height) const override {
        float h = height;
        if (dtStatusFailed(query_->getPolyHeight(ref, &pos.x, &h))) return false;
        height = h;
        return true;
    }

    // Only queues the box; the mesh is cut by later updateObstacles calls. A 0 with full set means
    // the request queue has no room, so the call can be repeated after an update. A 0 without full
    // means the obstacle was refused for another reason, such as no free obstacle slot.
    std::uint32_t addBox(Vec3 center, Vec3 halfExtents, float yawRad, bool& full) override {
        dtObstacleRef ref = 0;
        dtStatus st = cache_->addBoxObstacle(&center.x, &halfExtents.x, yawRad, &ref);
        full = (st & DT_BUFFER_TOO_SMALL) != 0;
        return dtStatusFailed(st) ? 0 : ref;
    }

    std::uint32_t addCylinder(Vec3 bottom, float radius, float height, bool& full) override {
        dtObstacleRef ref = 0;
        dtStatus st = cache_->addObstacle(&bottom.x, radius, height, &ref);
        full = (st & DT_BUFFER_TOO_SMALL) != 0;
        return dtStatusFailed(st) ? 0 : ref;
    }

    // When full comes back true the removal was not queued and the obstacle stays, so the caller
    // must ask again after an update. Removing ref 0 does nothing.
    void removeObstacle(std::uint32_t ref, bool& full) override {
        full = (cache_->removeObstacle(ref) & DT_BUFFER_TOO_SMALL) != 0;
    }

    // Takes in the queued requests and rebuilds at most one touched tile per call, so it has to be
    // called until it returns true. Refs into a rebuilt tile go stale, because its salt moves on.
    bool updateObstacles() override {
        bool upToDate = false;
        dtStatus st = cache_->update(0, mesh_, &upToDate);
        if (dtStatusFailed(st) && (st & DT_OUT_OF_MEMORY))
            throw std::runtime_error(memory_.block.shortMessage("rebuilding a cut tile"));
        return upToDate;
    }

private:
    // The tile cache keeps raw pointers to these three, so they must live as long as cache_ does;
    // the destructor body frees it before members are destroyed.
    PassThroughCompressor compressor_;
    FixedTileMemory memory_;
    PolyProcess process_;
    // False turns off Recast's logging and timers.
    rcContext ctx_{false};
    // Left at Detour's defaults: any polygon with at least one flag may be crossed.
    dtQueryFilter filter_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtTileCache* cache_ = nullptr;
    mutable std::vector<float> scratchVerts_;
    mutable std::vector<unsigned char> scratchFlags_;
    mutable std::vector<dtPolyRef> scratchRefs_;
};

// Sets up cache, mesh and query, then voxelises each tile into layers stored in the cache, and
// last builds mesh tiles from those layers. Call it once on a fresh object, since it overwrites
// the owned pointers. Any failure throws, and the destructor releases what was already made.
void DetourBackend::bake(const BakeInput& in, const BakePlan& p) {
    const float cs = p.cellSize, ch = p.cellHeight;
    const Vec3 bmin = p.boundsMin, bmax = p.boundsMax;
    dtTileCacheParams tcp{};
    // Relies on Vec3 holding x, y and z as adjacent floats, as do the calls that pass the address
    // of x.
    std::memcpy(tcp.orig, &bmin.x, sizeof(float) * 3);
    tcp.cs = cs;
    tcp.ch = ch;
    tcp.width = kTileCells;
    tcp.height = kTileCells;
    // The cache wants the agent in metres, while the Recast calls below take the plan's cell
    // counts.
    tcp.walkableHeight = p.agentHeight;
    tcp.walkableRadius = p.agentRadius;
    tcp.walkableClimb = p.agentClimb;
    tcp.maxSimplificationError = 1.3f;
    tcp.maxTiles = p.maxTiles;
    tcp.maxObstacles = kMaxObstacles;
    cache_ = dtAllocTileCache();
    if (!cache_ || dtStatusFailed(cache_->init(&tcp, &memory_, &compressor_, &process_)))
        throw std::runtime_error("navigation bake: could not set up the tile cache");

    dtNavMeshParams np{};
    std::memcpy(np.orig, &bmin.x, sizeof(float) * 3);
    np.tileWidth = p.tileWorld;
    np.tileHeight = p.tileWorld;
    // A 32-bit ref is split into salt, tile and polygon bits, and Detour refuses a mesh with fewer
    // than 10 salt bits, so tile and polygon share 22. With 6 tile bits that makes 64 tiles of up
    // to 65536 polygons; with 14 it makes 16384 tiles of up to 256.
    np.maxTiles = 1 << p.meshTileBits;
    np.maxPolys = 1 << (22 - p.meshTileBits);
    mesh_ = dtAllocNavMesh();
    if (!mesh_ || dtStatusFailed(mesh_->init(&np)))
        throw std::runtime_error("navigation bake: could not set up the mesh");
    query_ = dtAllocNavMeshQuery();
    if (!query_ || dtStatusFailed(query_->init(mesh_, kQueryNodes)))
        throw std::runtime_error("navigation bake: could not set up queries");

    const int ntris = static_cast<int>(in.triangles.size() / 3);
    const int nverts = static_cast<int>(in.vertices.size());
    const float* verts = in.vertices.empty() ? nullptr : &in.vertices[0].x;
    std::vector<unsigned char> triAreas(ntris);
    rcContext& ctx = ctx_;
    for (int ty = 0; ty < p.tilesZ; ++ty)
        for (int tx = 0; tx < p.tilesX; ++tx) {
            const int size = kTileCells + p.border * 2;
            // The grid reaches border cells past the tile on each side and spans the level's full
            // height. With 5 m tiles, a border of 7 and cells of 0.1, tile 1 of a level starting
            // at 0 covers 4.3 to 10.7.
            float tmin[3] = {bmin.x + tx * p.tileWorld - p.border * cs, bmin.y,
                             bmin.z + ty * p.tileWorld - p.border * cs};
            float tmax[3] = {bmin.x + (tx + 1) * p.tileWorld + p.border * cs, bmax.y,
                             bmin.z + (ty + 1) * p.tileWorld + p.border * cs};

            rcHeightfield* hf = rcAllocHeightfield();
            rcCompactHeightfield* chf = rcAllocCompactHeightfield();
            rcHeightfieldLayerSet* lset = rcAllocHeightfieldLayerSet();
            // Releases the three work objects at the end of each tile and on every throw; null
            // pointers are fine.
            struct Free {
                rcHeightfield* a;
                rcCompactHeightfield* b;
                rcHeightfieldLayerSet* c;
                ~Free() {
                    rcFreeHeightField(a);
                    rcFreeCompactHeightfield(b);
                    rcFreeHeightfieldLayerSet(c);
                }
            } freeLater{hf, chf, lset};
            if (!hf || !chf || !lset ||
                !rcCreateHeightfield(&ctx, *hf, size, size, tmin, tmax, cs, ch))
                throw std::runtime_error("navigation bake: out of memory");
            if (ntris > 0) {
                // rcMarkWalkableTriangles writes only the triangles it accepts, so the rest must
                // start at 0. Those too steep are still rasterised and act as obstacles.
                std::fill(triAreas.begin(), triAreas.end(), 0);
                rcMarkWalkableTriangles(&ctx, p.agentSlope, verts, nverts, in.triangles.data(),
                                        ntris, triAreas.data());
                if (!rcRasterizeTriangles(&ctx, verts, nverts, in.triangles.data(), triAreas.data(),
                                          ntris, *hf, p.walkableClimb))
                    throw std::runtime_error("navigation bake: rasterisation failed");
            }
            // The order matters: low steps within the climb are made walkable first, then ledges
            // with too deep a drop are removed, then places without headroom.
            rcFilterLowHangingWalkableObstacles(&ctx, p.walkableClimb, *hf);
            rcFilterLedgeSpans(&ctx, p.walkableHeight, p.walkableClimb, *hf);
            rcFilterWalkableLowHeightSpans(&ctx, p.walkableHeight, *hf);
            if (!rcBuildCompactHeightfield(&ctx, p.walkableHeight, p.walkableClimb, *hf, *chf))
                throw std::runtime_error("navigation bake: compaction failed");
            // Solid tops first, then erosion, so edges keep the agent radius from them too.
            for (const SolidVolume& v : in.solids) {
                float poly[12];
                for (int i = 0; i < 4; ++i) {
                    poly[i * 3] = v.corners[i].x;
                    poly[i * 3 + 1] = v.minY;
                    poly[i * 3 + 2] = v.corners[i].z;
                }
                // Recast takes only x and z from the corners and the height from the two limits.
                // One extra cell each way catches a top surface whose height was rounded: 0 to 1
                // with cells 0.05 high becomes -0.05 to 1.05.
                rcMarkConvexPolyArea(&ctx, poly, 4, v.minY - ch, v.maxY + ch, RC_NULL_AREA, *chf);
            }
            // Erosion treats the grid's rim as a wall. The border keeps that rim outside the tile;
            // without it, neighbouring tiles would be separated by gaps.
            if (!rcErodeWalkableArea(&ctx, p.walkableRadius, *chf))
                throw std::runtime_error("navigation bake: erosion failed");
            // Splits overlapping floors into separate layers, because a cache tile holds one
            // height per cell, and cuts the border off again.
            if (!rcBuildHeightfieldLayers(&ctx, *chf, p.border, p.walkableHeight, *lset))
                throw std::runtime_error("navigation bake: layer build failed");
            // The plan's tile budget counts kMaxLayersPerTile layers per position, so layers
            // beyond that are not stored.
            for (int i = 0; i < std::min(lset->nlayers, kMaxLayersPerTile); ++i) {
                const rcHeightfieldLayer& layer = lset->layers[i];
                dtTileCacheLayerHeader header{};
                header.magic = DT_TILECACHE_MAGIC;
                header.version = DT_TILECACHE_VERSION;
                header.tx = tx;
                header.ty = ty;
                header.tlayer = i;
                std::memcpy(header.bmin, layer.bmin, sizeof(header.bmin));
                std::memcpy(header.bmax, layer.bmax, sizeof(header.bmax));
                // The header keeps cell sizes and positions in single bytes, so kTileCells must
                // not go above 255.
                header.width = static_cast<unsigned char>(layer.width);
                header.height = static_cast<unsigned char>(layer.height);
                header.minx = static_cast<unsigned char>(layer.minx);
                header.maxx = static_cast<unsigned char>(layer.maxx);
                header.miny = static_cast<unsigned char>(layer.miny);
                header.maxy = static_cast<unsigned char>(layer.maxy);
                header.hmin = static_cast<unsigned short>(layer.hmin);
                header.hmax = static_cast<unsigned short>(layer.hmax);
                unsigned char* data = nullptr;
                int dataSize = 0;
                if (dtStatusFailed(dtBuildTileCacheLayer(&compressor_, &header, layer.heights,
                                                         layer.areas, layer.cons, &data,
                                                         &dataSize)))
                    throw std::runtime_error("navigation bake: tile layer build failed");
                // On success the cache owns data and frees it with the tile; on failure it is
                // still ours, hence the dtFree before throwing.
                if (dtStatusFailed(
                        cache_->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
                    dtFree(data);
                    throw std::runtime_error("navigation bake: too many tile layers");
                }
            }
        }
    for (int ty = 0; ty < p.tilesZ; ++ty)
        for (int tx = 0; tx < p.tilesX; ++tx) {
            // Builds all layers at this position; one without layers succeeds and adds nothing.
            // Running out of the fixed tile block gets its own message below, naming the tile.
            dtStatus st = cache_->buildNavMeshTilesAt(tx, ty, mesh_);
            if (dtStatusFailed(st) && (st & DT_OUT_OF_MEMORY))
                throw std::runtime_error(
                    memory_.block.shortMessage(fmt::format("building tile ({}, {})", tx, ty)));
            if (dtStatusFailed(st))
                throw std::runtime_error("navigation bake: a tile's mesh could not be built");
        }
}

}  // namespace

// The plan must come from planBake for this same input, as the tile grid is laid out from its
// bounds. If bake throws, the half-built backend is destroyed on the way out.
std::unique_ptr<NavBackend> bakeNavBackend(const BakeInput& in, const BakePlan& plan) {
    auto backend = std::make_unique<DetourBackend>(plan.tileBuildBytes);
    backend->bake(in, plan);
    return backend;
}

}  // namespace host::nav
