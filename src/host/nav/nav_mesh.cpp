/*
 * Bakes world triangles into a tiled navigation mesh and lets obstacles cut it later. build checks
 * the input, sizes the grids, runs Recast on each tile to get walkable layers, stores these in the
 * tile cache and then turns the cached layers into Detour mesh tiles. Obstacle calls queue
 * requests with the cache; updateObstacles carries them out by rebuilding the touched tiles from
 * the stored layers. Mesh, query and cache are raw pointers freed together by release, both in the
 * destructor and after a failed bake.
 */
#include "host/nav/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace host::nav {
namespace {

constexpr int kTileCells = 48;
// Each layer takes a tile slot of its own, so the 16384 slots divided by 8 leave 2048 tile
// positions for a level.
constexpr int kMaxLayers = 8;
constexpr int kMaxObstacles = 256;
// Detour addresses at most 2^14 tile layers.
constexpr int kMaxTiles = (1 << 14) / kMaxLayers;
// Heights of a span and of an agent in cells, as Recast stores them.
constexpr int kMaxHeightSpan = RC_SPAN_MAX_HEIGHT;
// Recast's compact spans keep clearance in 8 bits, so no span could offer more headroom than 255
// cells.
constexpr int kMaxHeightCells = 255;
constexpr float kMaxAgentSize = 100;

// Tiles are small; storing them uncompressed costs little memory and no time.
struct PassThroughCompressor final : dtTileCacheCompressor {
    // The copy is as long as its input, so this bound is exact and compress can leave its capacity
    // argument unused.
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

// Every walkable polygon becomes area 0 with flag bit 0, so area masks select it.
struct PolyProcess final : dtTileCacheMeshProcess {
    int count = 0;
    void process(dtNavMeshCreateParams* params, unsigned char* areas,
                 unsigned short* flags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            if (areas[i] == DT_TILECACHE_WALKABLE_AREA) areas[i] = 0;
            // Flags have 16 bits, so only areas 0 to 15 get one: area 0 gives 1, area 3 would give
            // 8. A higher area gets no flag, and a query filter that asks for any flag skips the
            // polygon.
            flags[i] = areas[i] < 16 ? static_cast<unsigned short>(1u << areas[i]) : 0;
        }
    }
};

// Smallest power of two not below v: 72 gives 128, and 0 or 1 gives 1. v must not exceed 2^31, or
// the shift runs out of bits.
unsigned nextPow2(unsigned v) {
    unsigned p = 1;
    while (p < v) p <<= 1;
    return p;
}
// Base-2 logarithm rounded down: 128 gives 7. It is exact for the power of two that build passes
// in.
unsigned ilog2(unsigned v) {
    unsigned r = 0;
    while ((1u << (r + 1)) <= v) ++r;
    return r;
}

}  // namespace

// The tile cache keeps raw pointers to the compressor, allocator and mesh process, so this object
// must outlive it. It does: release frees the cache before impl_ is destroyed, on both the normal
// and the failing path.
struct NavMesh::Impl {
    PassThroughCompressor compressor;
    dtTileCacheAlloc alloc;
    PolyProcess process;
    // false turns off the context's logging and timers; build reports failures by throwing.
    rcContext ctx{false};
    Vec3 boundsMin, boundsMax;  // what the tiles cover, world space
};

namespace {

// Whether an obstacle's bounds are finite and touch the tiles: the tile cache walks every
// tile position between an obstacle's bounds, so others are left out.
bool touches(const NavMesh::Bounds& mesh, Vec3 lo, Vec3 hi) {
    // An infinite box would pass the overlap test below, so finiteness is checked separately.
    for (float f : {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z})
        if (!std::isfinite(f)) return false;
    return lo.x <= mesh.max.x && hi.x >= mesh.min.x && lo.y <= mesh.max.y && hi.y >= mesh.min.y &&
           lo.z <= mesh.max.z && hi.z >= mesh.min.z;
}

}  // namespace

// settings_ keeps the values as given: a cellSize of 0 stays 0 in settings(), and the size derived
// from the radius is used only inside build.
NavMesh::NavMesh(const BakeInput& in, const BakeSettings& s)
    : impl_(std::make_unique<Impl>()), settings_(s) {
    // A failed bake frees what it had made; the destructor does not run for it.
    try {
        build(in, s);
    } catch (...) {
        release();
        throw;
    }
}

void NavMesh::release() {
    // The query refers to the mesh, so it goes first. The free functions accept null, which lets
    // this run after a bake that stopped halfway.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    dtFreeTileCache(cache_);
    query_ = nullptr;
    mesh_ = nullptr;
    cache_ = nullptr;
}

void NavMesh::build(const BakeInput& in, const BakeSettings& s) {
    auto bad = [](const std::string& what) {
        throw std::invalid_argument("navigation bake: " + what);
    };
    // Written as a negated range so that NaN is refused too: its comparisons are false, and the
    // negation makes that an error. The checks below follow the same pattern.
    if (!(s.agentRadius > 0 && s.agentRadius <= kMaxAgentSize))
        bad(fmt::format("agent radius must be above 0 and at most {} m", kMaxAgentSize));
    if (!(s.agentHeight > 0 && s.agentHeight <= kMaxAgentSize))
        bad(fmt::format("agent height must be above 0 and at most {} m", kMaxAgentSize));
    if (!(s.agentClimb >= 0 && s.agentClimb <= kMaxAgentSize))
        bad(fmt::format("agent climb must be from 0 to {} m", kMaxAgentSize));
    if (!(s.agentSlope >= 0 && s.agentSlope < 90)) bad("agent slope must be in [0, 90) degrees");
    if (!(s.cellSize >= 0 && s.cellSize <= kMaxAgentSize))
        bad(fmt::format("cell size must be from 0 to {} m", kMaxAgentSize));
    if (in.triangles.size() % 3) bad("triangle indices must come in threes");
    // Recast reads vertices through these indices without checking them, so a bad one must stop
    // here.
    for (int i : in.triangles)
        if (i < 0 || i >= static_cast<int>(in.vertices.size())) bad("triangle index out of range");
    for (Vec3 v : in.vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            bad("a collider's corner is not a finite point (a position, scale or size overflows)");

    // Default settings give cells of 0.5 / 3, about 0.167 m, and half that in height, about 0.083
    // m. The examples below use these sizes.
    const float cs = s.cellSize > 0 ? s.cellSize : s.agentRadius / 3;
    const float ch = cs * 0.5f;
    Vec3 bmin{0, 0, 0}, bmax{0, 0, 0};
    if (!in.vertices.empty()) {
        bmin = bmax = in.vertices[0];
        for (Vec3 v : in.vertices) bmin = Vec3::min(bmin, v), bmax = Vec3::max(bmax, v);
    }
    // Leaves room for an agent standing on the highest surface, and gives a flat or empty level a
    // box with some height.
    bmax.y += s.agentHeight;
    // The grids are sized from these; in doubles, so a huge level cannot overflow the check.
    const double radiusCells = std::ceil(double(s.agentRadius) / cs);
    const double heightCells = std::ceil(double(s.agentHeight) / ch);
    const double tileWorldD = double(kTileCells) * cs;
    // A level with no width still gets one tile. At 0.167 m a tile is 8 m wide, so 20 m of ground
    // needs ceil(2.5) = 3.
    const double tilesX = std::max(1.0, std::ceil((double(bmax.x) - bmin.x) / tileWorldD));
    const double tilesZ = std::max(1.0, std::ceil((double(bmax.z) - bmin.z) / tileWorldD));
    const double tallCells = std::ceil((double(bmax.y) - bmin.y) / ch);
    if (radiusCells > kTileCells)
        bad(
            fmt::format("an agent radius of {:.6g} m is {:.6g} cells of {:.6g} m; at most {} (a "
                        "larger cell "
                        "size)",
                        s.agentRadius, radiusCells, cs, kTileCells));
    if (heightCells > kMaxHeightCells)
        bad(
            fmt::format("an agent height of {:.6g} m is {:.6g} cells of {:.6g} m; at most {} (a "
                        "larger cell "
                        "size)",
                        s.agentHeight, heightCells, ch, kMaxHeightCells));
    // Must precede the conversions to int below: with at most 2048 positions the counts fit, and
    // tw * th * kMaxLayers cannot overflow.
    if (tilesX * tilesZ > kMaxTiles)
        bad(fmt::format(
            "the level spans {:.6g} x {:.6g} m, {:.6g} x {:.6g} tiles of {} cells of {:.6g} m; at "
            "most {} tiles (a larger cell size, or a smaller level)",
            double(bmax.x) - bmin.x, double(bmax.z) - bmin.z, tilesX, tilesZ, kTileCells, cs,
            kMaxTiles));
    if (tallCells > kMaxHeightSpan)
        bad(fmt::format(
            "the level is {:.6g} m tall, {:.6g} cells of {:.6g} m; at most {} (a larger cell "
            "size, or a flatter level)",
            double(bmax.y) - bmin.y, tallCells, ch, kMaxHeightSpan));
    const int walkableHeight = static_cast<int>(heightCells);
    // Climb rounds down while height and radius round up, so rounding never lets the agent do more
    // than its settings say: 0.4 m is 4.8 cells and counts as 4.
    const int walkableClimb = static_cast<int>(std::floor(s.agentClimb / ch));
    const int walkableRadius = static_cast<int>(radiusCells);
    // Erosion eats inwards from the grid's edge as well, so the padding must be wider than the
    // radius to keep that out of the tile itself. A radius of 3 cells gives a border of 6.
    const int border = walkableRadius + 3;
    const float tileWorld = kTileCells * cs;
    const int tw = static_cast<int>(tilesX);
    const int th = static_cast<int>(tilesZ);
    impl_->boundsMin = bmin;
    // Covers whole tiles, so it can reach past the geometry: 20 m of ground on three 8 m tiles
    // ends at 24 m.
    impl_->boundsMax = {bmin.x + tw * tileWorld, bmax.y, bmin.z + th * tileWorld};

    dtTileCacheParams tcp{};
    // Copies x, y and z in one go, which needs them to be adjacent floats in Vec3. The vertex
    // pointer below relies on the same layout.
    std::memcpy(tcp.orig, &bmin.x, sizeof(float) * 3);
    tcp.cs = cs;
    tcp.ch = ch;
    tcp.width = kTileCells;
    tcp.height = kTileCells;
    // The cache takes agent sizes in metres, unlike rcConfig below, which takes cells.
    tcp.walkableHeight = s.agentHeight;
    tcp.walkableRadius = s.agentRadius;
    tcp.walkableClimb = s.agentClimb;
    tcp.maxSimplificationError = 1.3f;
    tcp.maxTiles = tw * th * kMaxLayers;
    tcp.maxObstacles = kMaxObstacles;
    cache_ = dtAllocTileCache();
    if (!cache_ ||
        dtStatusFailed(cache_->init(&tcp, &impl_->alloc, &impl_->compressor, &impl_->process)))
        throw std::runtime_error("navigation bake: could not set up the tile cache");

    dtNavMeshParams np{};
    std::memcpy(np.orig, &bmin.x, sizeof(float) * 3);
    np.tileWidth = tileWorld;
    np.tileHeight = tileWorld;
    // Tile and polygon numbers share 22 bits of a 32-bit polygon reference; the rest hold the salt
    // that exposes stale references. A 3 x 3 level has 72 slots, rounded up to 128, so 7 bits go
    // to tiles and 15 to polygons, at most 32768 per tile.
    unsigned tileBits = std::min(14u, ilog2(nextPow2(static_cast<unsigned>(tw * th * kMaxLayers))));
    np.maxTiles = 1 << tileBits;
    np.maxPolys = 1 << (22 - tileBits);
    mesh_ = dtAllocNavMesh();
    if (!mesh_ || dtStatusFailed(mesh_->init(&np)))
        throw std::runtime_error("navigation bake: could not set up the mesh");
    query_ = dtAllocNavMeshQuery();
    // The query keeps a pointer to the mesh, so the mesh must be set up first. 4096 is the size of
    // its search node pool.
    if (!query_ || dtStatusFailed(query_->init(mesh_, 4096)))
        throw std::runtime_error("navigation bake: could not set up queries");

    const int ntris = static_cast<int>(in.triangles.size() / 3);
    // Null is never read: the index check above makes a non-empty triangle list imply vertices,
    // and the pointer is used only when ntris is above 0.
    const float* verts = in.vertices.empty() ? nullptr : &in.vertices[0].x;
    std::vector<unsigned char> triAreas(ntris);
    rcContext& ctx = impl_->ctx;
    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx) {
            rcConfig cfg{};
            cfg.cs = cs;
            cfg.ch = ch;
            cfg.walkableSlopeAngle = s.agentSlope;
            cfg.walkableHeight = walkableHeight;
            cfg.walkableClimb = walkableClimb;
            cfg.walkableRadius = walkableRadius;
            cfg.tileSize = kTileCells;
            cfg.borderSize = border;
            cfg.width = kTileCells + border * 2;
            cfg.height = kTileCells + border * 2;
            // The box grows by the border on each side so neighbouring ground is seen too and tile
            // edges are not taken for ledges. For tx = 1 with a 1 m border it runs from 7 to 17 m
            // past bmin.x, which is the 60 cells of cfg.width.
            cfg.bmin[0] = bmin.x + tx * tileWorld - border * cs;
            cfg.bmin[1] = bmin.y;
            cfg.bmin[2] = bmin.z + ty * tileWorld - border * cs;
            cfg.bmax[0] = bmin.x + (tx + 1) * tileWorld + border * cs;
            cfg.bmax[1] = bmax.y;
            cfg.bmax[2] = bmin.z + (ty + 1) * tileWorld + border * cs;

            rcHeightfield* hf = rcAllocHeightfield();
            rcCompactHeightfield* chf = rcAllocCompactHeightfield();
            rcHeightfieldLayerSet* lset = rcAllocHeightfieldLayerSet();
            // Frees the working grids at the end of each tile and on each throw below. It is set
            // up before the null test, so a partly failed allocation is released as well.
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
                !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cs, ch))
                throw std::runtime_error("navigation bake: out of memory");
            if (ntris > 0) {
                // rcMarkWalkableTriangles sets only the triangles flat enough to walk on and
                // leaves other entries alone, so they must start at 0.
                std::fill(triAreas.begin(), triAreas.end(), 0);
                rcMarkWalkableTriangles(&ctx, s.agentSlope, verts,
                                        static_cast<int>(in.vertices.size()), in.triangles.data(),
                                        ntris, triAreas.data());
                // Each tile gets the full triangle list; rasterising clips it to the tile's padded
                // box.
                if (!rcRasterizeTriangles(&ctx, verts, static_cast<int>(in.vertices.size()),
                                          in.triangles.data(), triAreas.data(), ntris, *hf,
                                          walkableClimb))
                    throw std::runtime_error("navigation bake: rasterisation failed");
            }
            // The order matters: this filter makes low steps walkable again, and the ledge filter
            // has to run after it or its result would be overridden. The last one removes spots
            // without headroom.
            rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *hf);
            rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *hf);
            rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *hf);
            if (!rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *hf, *chf))
                throw std::runtime_error("navigation bake: compaction failed");
            // Solid tops first, then erosion, so edges keep the agent radius from them too.
            for (const SolidVolume& v : in.solids) {
                float poly[12];
                for (int i = 0; i < 4; ++i) {
                    poly[i * 3] = v.corners[i].x;
                    poly[i * 3 + 1] = v.minY;
                    poly[i * 3 + 2] = v.corners[i].z;
                }
                // Recast rounds span tops up to whole cells, so the range is widened by a cell. A
                // top 1.02 m above bmin.y is stored at cell 13, about 1.08 m; a limit of 1.02 m
                // would stop at cell 12 and leave it walkable.
                rcMarkConvexPolyArea(&ctx, poly, 4, v.minY - ch, v.maxY + ch, RC_NULL_AREA, *chf);
            }
            if (!rcErodeWalkableArea(&ctx, walkableRadius, *chf))
                throw std::runtime_error("navigation bake: erosion failed");
            if (!rcBuildHeightfieldLayers(&ctx, *chf, border, walkableHeight, *lset))
                throw std::runtime_error("navigation bake: layer build failed");
            // Layers past the eighth are left out, which keeps the total within the maxTiles given
            // to the cache.
            for (int i = 0; i < std::min(lset->nlayers, kMaxLayers); ++i) {
                const rcHeightfieldLayer& layer = lset->layers[i];
                dtTileCacheLayerHeader header{};
                header.magic = DT_TILECACHE_MAGIC;
                header.version = DT_TILECACHE_VERSION;
                header.tx = tx;
                header.ty = ty;
                header.tlayer = i;
                std::memcpy(header.bmin, layer.bmin, sizeof(header.bmin));
                std::memcpy(header.bmax, layer.bmax, sizeof(header.bmax));
                // Layers come without the border, so their sizes and cell positions stay within 48
                // and fit a byte. The heights further down fit 16 bits because tallCells was
                // limited.
                header.width = static_cast<unsigned char>(layer.width);
                header.height = static_cast<unsigned char>(layer.height);
                header.minx = static_cast<unsigned char>(layer.minx);
                header.maxx = static_cast<unsigned char>(layer.maxx);
                header.miny = static_cast<unsigned char>(layer.miny);
                header.maxy = static_cast<unsigned char>(layer.maxy);
                header.hmin = static_cast<unsigned short>(layer.hmin);
                header.hmax = static_cast<unsigned short>(layer.hmax);
                unsigned char* data = nullptr;
                int size = 0;
                if (dtStatusFailed(dtBuildTileCacheLayer(&impl_->compressor, &header, layer.heights,
                                                         layer.areas, layer.cons, &data, &size)))
                    throw std::runtime_error("navigation bake: tile layer build failed");
                // The flag hands data to the cache, which frees it with the tile. When addTile
                // fails the buffer still belongs to this code, hence the dtFree.
                if (dtStatusFailed(
                        cache_->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
                    dtFree(data);
                    throw std::runtime_error("navigation bake: too many tile layers");
                }
            }
        }
    // Runs once the cache holds all layers. Obstacle updates later rebuild tiles from the same
    // stored layers, so Recast is not needed again.
    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx)
            if (dtStatusFailed(cache_->buildNavMeshTilesAt(tx, ty, mesh_)))
                throw std::runtime_error("navigation bake: a tile's mesh could not be built");
}

NavMesh::~NavMesh() {
    release();
}

int NavMesh::polygonCount() const {
    int n = 0;
    const dtNavMesh& m = *mesh_;
    // getMaxTiles is the slot count, not the number in use; a free slot has no header. The scan
    // runs on every call, also through empty().
    for (int i = 0; i < m.getMaxTiles(); ++i)
        if (const dtMeshTile* t = m.getTile(i); t && t->header) n += t->header->polyCount;
    return n;
}

NavMesh::Bounds NavMesh::bounds() const {
    return {impl_->boundsMin, impl_->boundsMax};
}

std::uint32_t NavMesh::addBox(Vec3 c, Vec3 he, float yawDeg) {
    // The half diagonal encloses the footprint at any angle: half extents 3 and 4 reach 5. The
    // test is therefore generous, and a box just outside the bounds may still be accepted.
    float reach = std::sqrt(he.x * he.x + he.z * he.z);  // any yaw
    if (!std::isfinite(yawDeg) ||
        !touches(bounds(), {c.x - reach, c.y - he.y, c.z - reach},
                 {c.x + reach, c.y + he.y, c.z + reach}))
        return 0;
    dtObstacleRef ref = 0;
    float center[3] = {c.x, c.y, c.z}, half[3] = {he.x, he.y, he.z};
    // The cache's request queue has a fixed size. When it is full, updateObstacles empties it and
    // the add is tried again; another failure, such as no free obstacle slot, ends the loop with
    // ref still 0.
    while (cache_->addBoxObstacle(center, half, yawDeg * kDeg2Rad, &ref) & DT_BUFFER_TOO_SMALL)
        updateObstacles();
    // Set after the loop, because an updateObstacles call inside it clears the flag.
    pending_ = true;
    return ref;
}

// The position is the centre of the base and the height goes up from it, unlike addBox, which
// takes the middle of the box.
std::uint32_t NavMesh::addCylinder(Vec3 bottom, float radius, float height) {
    if (!touches(bounds(), {bottom.x - radius, bottom.y, bottom.z - radius},
                 {bottom.x + radius, bottom.y + height, bottom.z + radius}))
        return 0;
    dtObstacleRef ref = 0;
    float pos[3] = {bottom.x, bottom.y, bottom.z};
    while (cache_->addObstacle(pos, radius, height, &ref) & DT_BUFFER_TOO_SMALL) updateObstacles();
    pending_ = true;
    return ref;
}

void NavMesh::removeObstacle(std::uint32_t ref) {
    // 0 is what a refused add returns, so callers can pass such a result back without a check.
    if (!ref) return;
    while (cache_->removeObstacle(ref) & DT_BUFFER_TOO_SMALL) updateObstacles();
    pending_ = true;
}

bool NavMesh::updateObstacles() {
    // Reports whether requests were made since the last update, not whether the mesh differs:
    // adding and removing the same obstacle also gives true.
    bool changed = pending_;
    bool upToDate = false;
    // One update call rebuilds at most one tile, so it repeats until the cache reports that
    // nothing is left. The guard keeps the loop finite if that never comes.
    for (int guard = 0; !upToDate && guard < 10000; ++guard) cache_->update(0, mesh_, &upToDate);
    pending_ = false;
    return changed;
}

void NavMesh::appendEdges(std::vector<Vec3>& lines) const {
    const dtNavMesh& m = *mesh_;
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* t = m.getTile(i);
        if (!t || !t->header) continue;
        for (int p = 0; p < t->header->polyCount; ++p) {
            const dtPoly& poly = t->polys[p];
            for (int k = 0; k < poly.vertCount; ++k) {
                const float* a = &t->verts[poly.verts[k] * 3];
                // The modulo joins the last corner to the first, so a triangle adds three edges,
                // six points. An edge shared by two polygons is added by both, and lines keeps
                // what it already held.
                const float* b = &t->verts[poly.verts[(k + 1) % poly.vertCount] * 3];
                lines.push_back({a[0], a[1], a[2]});
                lines.push_back({b[0], b[1], b[2]});
            }
        }
    }
}

}  // namespace host::nav
