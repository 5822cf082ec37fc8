// The browser's navigation backend: the same Recast/Detour in a WebAssembly module of its
// own, driven through the JavaScript shim web/recast_shim.js (linked as a JS library).
#include <emscripten/emscripten.h>

#include <fmt/format.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/nav/nav_backend.h"
#include "host/nav/tile_build_memory.h"

extern "C" {
// Returns a handle above zero, or a step code that bakeError turns into a message; tile receives
// the coordinates of the tile that ran short. The arrays carry no field names, so their layout is
// a contract with bakeNavBackend: 14 floats a solid, 6 a tile box, and fixed positions in planF
// and planI.
int spook_nav_bake(const float* verts, int nverts, const int* tris, int ntris, const float* solids,
                   int nsolids, const float* tileBoxes, const float* planF, const int* planI,
                   int* tile);
void spook_nav_free(int handle);
// what picks the walk: 0 gives the polygon count as the result, 1 feeds the summary callbacks, 2
// feeds the edge callback. ctx is handed on to those callbacks, so its type has to match what.
int spook_nav_walk(int handle, int what, void* ctx);
std::uint32_t spook_nav_nearest(int handle, const float* center, const float* extents, int flags,
                                float* out);
int spook_nav_find_path(int handle, std::uint32_t start, std::uint32_t end, const float* startPos,
                        const float* endPos, std::uint32_t* path, int max, int* partial);
void spook_nav_closest(int handle, std::uint32_t ref, const float* pos, float* out);
int spook_nav_straight(int handle, const float* start, const float* end, const std::uint32_t* path,
                       int count, float* points, std::uint8_t* flags, std::uint32_t* refs, int max);
int spook_nav_move(int handle, std::uint32_t start, const float* startPos, const float* endPos,
                   float* out, std::uint32_t* visited, int max);
int spook_nav_height(int handle, std::uint32_t ref, const float* pos, float* height);
// kind 0 is a box, with pos its centre, a its half extents and b its yaw in radians. kind 1 is a
// cylinder, with pos its bottom, a its radius and height, and b left at zero.
std::uint32_t spook_nav_add_obstacle(int handle, int kind, const float* pos, const float* a,
                                     float b, int* full);
void spook_nav_remove_obstacle(int handle, std::uint32_t id, int* full);
// Below zero the working memory ran short, zero means nothing changed, above zero the mesh
// changed.
int spook_nav_update(int handle);
}

namespace host::nav {
namespace {

// The ctx of walk 1: the callbacks add to it tile by tile and word by word, and the hash is copied
// into summary only once the walk is over.
struct Summing {
    MeshSummary summary;
    MeshHasher hasher;
};

}  // namespace
}  // namespace host::nav

// Called back by spook_nav_walk.
extern "C" EMSCRIPTEN_KEEPALIVE void spook_nav_hash_tile(void* ctx, int polygons, int vertices) {
    auto& s = *static_cast<host::nav::Summing*>(ctx);
    ++s.summary.tiles;
    s.summary.polygons += polygons;
    s.summary.vertices += vertices;
}
// The hash depends on the words the shim sends, so their choice and order must stay equal to the
// desktop's for the two summaries to be comparable. KEEPALIVE stops the linker from dropping a
// function that has no caller in C++.
extern "C" EMSCRIPTEN_KEEPALIVE void spook_nav_hash_word(void* ctx, std::uint32_t word) {
    static_cast<host::nav::Summing*>(ctx)->hasher.add(word);
}
extern "C" EMSCRIPTEN_KEEPALIVE void spook_nav_edge(void* ctx, float ax, float ay, float az,
                                                    float bx, float by, float bz) {
    // Here ctx is the caller's vector itself, so edges are appended after whatever lines it
    // already holds.
    auto& lines = *static_cast<std::vector<host::Vec3>*>(ctx);
    lines.push_back({ax, ay, az});
    lines.push_back({bx, by, bz});
}

namespace host::nav {
namespace {

// The messages of the desktop's backend, by the shim's step codes.
std::string bakeError(int code, const int tile[2], std::size_t tileBytes) {
    // The numbers are shared with the shim and must change on both sides together. A code without
    // a case, zero included, gets the default message.
    switch (code) {
        case -1:
            return "navigation bake: could not set up the tile cache";
        case -2:
            return "navigation bake: could not set up the mesh";
        case -3:
            return "navigation bake: could not set up queries";
        case -4:
            return "navigation bake: out of memory";
        case -5:
            return "navigation bake: rasterisation failed";
        case -6:
            return "navigation bake: compaction failed";
        case -7:
            return "navigation bake: erosion failed";
        case -8:
            return "navigation bake: layer build failed";
        case -9:
            return "navigation bake: tile layer build failed";
        case -10:
            return "navigation bake: too many tile layers";
        case -12:
            return TileBuildMemory::shortMessage(
                tileBytes, fmt::format("building tile ({}, {})", tile[0], tile[1]));
        default:
            return "navigation bake: a tile's mesh could not be built";
    }
}

// Owns one mesh in the other module through its handle: calls pass through to the shim, and the
// destructor gives the handle back. A second owner of the same handle would free it twice.
class WebBackend final : public NavBackend {
public:
    WebBackend(int handle, std::size_t tileBytes) : handle_(handle), tileBytes_(tileBytes) {}
    ~WebBackend() override { spook_nav_free(handle_); }

    int polygonCount() const override { return spook_nav_walk(handle_, 0, nullptr); }

    MeshSummary summary() const override {
        // The walk calls back before it returns, so a context on the stack is enough.
        Summing s;
        spook_nav_walk(handle_, 1, &s);
        s.summary.hash = s.hasher.value();
        return s.summary;
    }

    void appendEdges(std::vector<Vec3>& lines) const override {
        spook_nav_walk(handle_, 2, &lines);
    }

    PolyRef findNearestPoly(Vec3 center, Vec3 halfExtents, std::uint16_t includeFlags,
                            Vec3& nearest) const override {
        // Passing &center.x hands over a pointer to three floats, which relies on Vec3 holding x,
        // y and z side by side and nothing between them; the same holds for the other calls here.
        return spook_nav_nearest(handle_, &center.x, &halfExtents.x, includeFlags, &nearest.x);
    }

    PathResult findPath(PolyRef start, PolyRef end, Vec3 startPos, Vec3 endPos, PolyRef* path,
                        int maxPath) const override {
        int partial = 0;
        int n = spook_nav_find_path(handle_, start, end, &startPos.x, &endPos.x, path, maxPath,
                                    &partial);
        // A negative count is a failed search and becomes the default result; otherwise partial
        // tells that the path stops short of end.
        if (n < 0) return {};
        return {n, partial != 0};
    }

    Vec3 closestPointOnPoly(PolyRef ref, Vec3 pos) const override {
        Vec3 out;
        spook_nav_closest(handle_, ref, &pos.x, &out.x);
        return out;
    }

    int findStraightPath(Vec3 start, Vec3 end, const PolyRef* path, int pathCount,
                         StraightPoint* points, int maxPoints) const override {
        // Three floats a corner, so 64 corners need 192. The buffers are resized before their
        // pointers are taken, as growing them may move them.
        points_.resize(static_cast<std::size_t>(maxPoints) * 3);
        flags_.resize(static_cast<std::size_t>(maxPoints));
        refs_.resize(static_cast<std::size_t>(maxPoints));
        int n = spook_nav_straight(handle_, &start.x, &end.x, path, pathCount, points_.data(),
                                   flags_.data(), refs_.data(), maxPoints);
        for (int i = 0; i < n; ++i) {
            const float* p = &points_[static_cast<std::size_t>(i) * 3];
            // The shim's three parallel arrays are joined here into one record a corner.
            points[i] = {{p[0], p[1], p[2]}, flags_[i], refs_[i]};
        }
        return n;
    }

    bool moveAlongSurface(PolyRef start, Vec3 startPos, Vec3 endPos, Vec3& result, PolyRef* visited,
                          int& visitedCount, int maxVisited) const override {
        int n =
            spook_nav_move(handle_, start, &startPos.x, &endPos.x, &result.x, visited, maxVisited);
        // On failure visitedCount is left as the caller set it.
        if (n < 0) return false;
        visitedCount = n;
        return true;
    }

    bool polyHeight(PolyRef ref, Vec3 pos, float& height) const override {
        return spook_nav_height(handle_, ref, &pos.x, &height) != 0;
    }

    std::uint32_t addBox(Vec3 center, Vec3 halfExtents, float yawRad, bool& full) override {
        int f = 0;
        std::uint32_t id =
            spook_nav_add_obstacle(handle_, 0, &center.x, &halfExtents.x, yawRad, &f);
        full = f != 0;
        return id;
    }

    std::uint32_t addCylinder(Vec3 bottom, float radius, float height, bool& full) override {
        int f = 0;
        // The shim takes a as three floats for either kind; the third is filler for a cylinder.
        const float a[3] = {radius, height, 0};
        std::uint32_t id = spook_nav_add_obstacle(handle_, 1, &bottom.x, a, 0, &f);
        full = f != 0;
        return id;
    }

    void removeObstacle(std::uint32_t ref, bool& full) override {
        int f = 0;
        spook_nav_remove_obstacle(handle_, ref, &f);
        full = f != 0;
    }

    bool updateObstacles() override {
        int r = spook_nav_update(handle_);
        // Running short is an error, not a false result, so a caller cannot mistake a tile that
        // failed to rebuild for an unchanged mesh.
        if (r < 0)
            throw std::runtime_error(
                TileBuildMemory::shortMessage(tileBytes_, "rebuilding a cut tile"));
        return r > 0;
    }

private:
    int handle_;
    // Kept from the bake only to name the size in the error of a later rebuild.
    std::size_t tileBytes_;
    // Room for the corners: the shim writes into these, sized to the caller's count.
    mutable std::vector<float> points_;
    mutable std::vector<std::uint8_t> flags_;
    mutable std::vector<std::uint32_t> refs_;
};

}  // namespace

std::unique_ptr<NavBackend> bakeNavBackend(const BakeInput& in, const BakePlan& p) {
    const float cs = p.cellSize;
    const Vec3 bmin = p.boundsMin, bmax = p.boundsMax;
    // The tiles' boxes and the solids' marked heights, in floats as the desktop works them out.
    std::vector<float> boxes;
    // Six floats a tile, in rows along x: tile (tx, ty) starts at (ty * tilesX + tx) * 6.
    boxes.reserve(static_cast<std::size_t>(p.tilesX) * p.tilesZ * 6);
    for (int ty = 0; ty < p.tilesZ; ++ty)
        for (int tx = 0; tx < p.tilesX; ++tx) {
            // Each box is its tile widened by the border on four sides, so neighbours overlap.
            // With bmin.x 0, tiles of 16 m, a border of 4 and cells of 0.25 m, tile 1 runs from 15
            // to 33 in x. The height is that of the whole level.
            const float box[6] = {bmin.x + tx * p.tileWorld - p.border * cs,
                                  bmin.y,
                                  bmin.z + ty * p.tileWorld - p.border * cs,
                                  bmin.x + (tx + 1) * p.tileWorld + p.border * cs,
                                  bmax.y,
                                  bmin.z + (ty + 1) * p.tileWorld + p.border * cs};
            boxes.insert(boxes.end(), box, box + 6);
        }
    std::vector<float> solids;
    // Fourteen floats a solid: four corners of three, then the low and high marks.
    solids.reserve(in.solids.size() * 14);
    for (const SolidVolume& v : in.solids) {
        for (const Vec3& c : v.corners) solids.insert(solids.end(), {c.x, v.minY, c.z});
        // The marked range reaches one cell height past the solid both below and above.
        solids.push_back(v.minY - p.cellHeight);
        solids.push_back(v.maxY + p.cellHeight);
    }
    // Read by position in the shim, as is planI below, so an entry may not be moved or inserted on
    // one side alone.
    const std::array<float, 10> planF = {cs,           p.cellHeight, p.agentRadius, p.agentHeight,
                                         p.agentClimb, p.agentSlope, bmin.x,        bmin.y,
                                         bmin.z,       p.tileWorld};
    const std::array<int, 13> planI = {
        p.tilesX,        p.tilesZ,          p.walkableHeight,
        p.walkableClimb, p.walkableRadius,  p.border,
        p.maxTiles,      p.meshTileBits,    static_cast<int>(p.tileBuildBytes),
        kTileCells,      kMaxLayersPerTile, kMaxObstacles,
        kQueryNodes};
    int tile[2] = {0, 0};
    // Element 0 of an empty vector may not be touched, hence the null. The index count is divided
    // by 3 because the shim wants triangles.
    const int handle = spook_nav_bake(
        in.vertices.empty() ? nullptr : &in.vertices[0].x, static_cast<int>(in.vertices.size()),
        in.triangles.data(), static_cast<int>(in.triangles.size() / 3), solids.data(),
        static_cast<int>(in.solids.size()), boxes.data(), planF.data(), planI.data(), tile);
    if (handle <= 0) throw std::runtime_error(bakeError(handle, tile, p.tileBuildBytes));
    return std::make_unique<WebBackend>(handle, p.tileBuildBytes);
}

}  // namespace host::nav
