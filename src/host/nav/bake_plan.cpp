/*
 * Turns bake settings and level geometry into the cell, tile and memory numbers a navigation
 * backend builds with, and defines the hash behind mesh summaries. planBake checks the raw input
 * first, derives cell size, bounds and tile counts from it, holds those against the library
 * limits, and only then narrows them to int. A failed check throws std::invalid_argument, so no
 * partly filled plan is returned.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "host/nav/nav_backend.h"

namespace host::nav {
namespace {

// Detour addresses at most 2^14 tile layers.
constexpr int kMaxTiles = (1 << 14) / kMaxLayersPerTile;
// Heights of a span and of an agent in cells, as Recast stores them.
constexpr int kMaxHeightSpan = 8191;
constexpr int kMaxHeightCells = 255;
constexpr float kMaxAgentSize = 100;

// Smallest power of two not below v, and 1 for 0. v must not exceed 2^31, or p would shift out to
// 0 and the loop would not end.
unsigned nextPow2(unsigned v) {
    unsigned p = 1;
    while (p < v) p <<= 1;
    return p;
}
unsigned ilog2(unsigned v) {
    unsigned r = 0;
    while ((1u << (r + 1)) <= v) ++r;
    return r;
}

}  // namespace

// Takes the word's bytes lowest first by shifting, not by reading memory, so the result does not
// depend on the machine's byte order. Each byte is an FNV-1a step: xor, then multiply by the
// prime.
void MeshHasher::add(std::uint32_t word) {
    for (int i = 0; i < 4; ++i) {
        h_ ^= (word >> (8 * i)) & 0xffu;
        h_ *= 1099511628211ull;
    }
}

// Hashes the exact bit pattern, so the smallest difference in a coordinate shows, and 0 and -0
// count as different.
void MeshHasher::add(float f) {
    std::uint32_t bits;
    static_assert(sizeof bits == sizeof f);
    __builtin_memcpy(&bits, &f, sizeof bits);
    add(bits);
}

BakePlan planBake(const BakeInput& in, const BakeSettings& s) {
    auto bad = [](const std::string& what) {
        throw std::invalid_argument("navigation bake: " + what);
    };
    // The range checks are written as a negated "in range" because every comparison with NaN is
    // false; a NaN setting is therefore rejected too.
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
    for (int i : in.triangles)
        if (i < 0 || i >= static_cast<int>(in.vertices.size())) bad("triangle index out of range");
    for (Vec3 v : in.vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            bad("a collider's corner is not a finite point (a position, scale or size overflows)");

    // A cell size of 0 asks for the default, a third of the agent radius: a radius of 0.3 gives
    // cells of 0.1 wide and 0.05 high.
    const float cs = s.cellSize > 0 ? s.cellSize : s.agentRadius / 3;
    const float ch = cs * 0.5f;
    Vec3 bmin{0, 0, 0}, bmax{0, 0, 0};
    if (!in.vertices.empty()) {
        bmin = bmax = in.vertices[0];
        for (Vec3 v : in.vertices) bmin = Vec3::min(bmin, v), bmax = Vec3::max(bmax, v);
    }
    // Leaves headroom for an agent standing on the highest surface.
    bmax.y += s.agentHeight;
    // The grids are sized from these, in the bake's own float arithmetic; the sums that could
    // overflow an int are checked in doubles.
    const double radiusCells = std::ceil(s.agentRadius / cs);
    const double heightCells = std::ceil(s.agentHeight / ch);
    const float tileWorld = kTileCells * cs;
    // At least one tile each way, so an empty level or one with no width still gets a grid.
    const double tilesX = std::max(1.0, double(std::ceil((bmax.x - bmin.x) / tileWorld)));
    const double tilesZ = std::max(1.0, double(std::ceil((bmax.z - bmin.z) / tileWorld)));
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

    BakePlan p;
    p.cellSize = cs;
    p.cellHeight = ch;
    p.agentRadius = s.agentRadius;
    p.agentHeight = s.agentHeight;
    p.agentClimb = s.agentClimb;
    p.agentSlope = s.agentSlope;
    p.boundsMin = bmin;
    p.boundsMax = bmax;
    p.tileWorld = tileWorld;
    p.tilesX = static_cast<int>(tilesX);
    p.tilesZ = static_cast<int>(tilesZ);
    p.walkableHeight = static_cast<int>(heightCells);
    // Climb rounds down while height and radius round up, so rounding never grants the agent more
    // than was asked. With cells 0.1 wide and 0.05 high, climb 0.42 becomes 8, height 1.22 becomes
    // 25 and radius 0.35 becomes 4.
    p.walkableClimb = static_cast<int>(std::floor(s.agentClimb / ch));
    p.walkableRadius = static_cast<int>(radiusCells);
    p.border = p.walkableRadius + 3;
    p.maxTiles = p.tilesX * p.tilesZ * kMaxLayersPerTile;
    // Bits needed to number the tiles, rounded up: 60 tiles go to 64, which is 6 bits.
    p.meshTileBits =
        static_cast<int>(std::min(14u, ilog2(nextPow2(static_cast<unsigned>(p.maxTiles)))));
    p.tileBuildBytes = tileBuildBytes(kTileCells);
    return p;
}

}  // namespace host::nav
