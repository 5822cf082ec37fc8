// RayFan: many rays from one point, none longer than a radius (a vision cone's fan). The
// colliders within reach are gathered once, nearest first, without those the point lies
// inside or that the mask and trigger setting leave out, each marked with the sectors of the
// horizontal plane its bounds cover as seen from the point; each ray then tests only those
// that cover its sector, and stops at the first whose bounds lie beyond its nearest hit so far.
// The gathering is first for level rays (the cones' only kind): the colliders spanning the
// point's height; the first other ray gathers the rest. Each shape is prepared once as seen
// from the point (shape_from_point.h), so a ray does only the part of the exact test that
// depends on its direction. A ray gives the hit
// PhysicsWorld::raycast gives for it; the fan gathers again by itself once the world's
// colliders have moved, come or gone.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/core/math.h"
#include "host/physics/layers.h"
#include "host/physics/raycast_hit.h"
#include "host/physics/shape_from_point.h"
#include "host/physics/world_shape.h"

namespace host::physics {

class Collider;
class PhysicsWorld;

class RayFan {
public:
    // Gathers the colliders rays from origin (world space) can meet within radius metres on
    // the layers of layerMask. Throws std::invalid_argument on a non-finite origin or a radius
    // that is not a number.
    void open(PhysicsWorld& world, Vec3 origin, float radius,
              LayerMask layerMask = kDefaultRaycastLayers,
              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest hit along direction (world space, any non-zero length) within maxDistance
    // metres; a maxDistance beyond the radius goes through the world's own ray cast. Throws
    // as PhysicsWorld::raycast does.
    [[nodiscard]] bool raycast(const Vec3& direction, RaycastHit& hit, float maxDistance);
    // Every direction as raycast would cast it, in order, into hits (at least as many); a ray
    // that meets nothing leaves its hit's collider null. Quicker than one by one: the
    // directions' own arithmetic is done in bulk, away from the walks that wait on it. Throws
    // as raycast does, at the first bad direction (the hits before it are filled in).
    void raycast(std::span<const Vec3> directions, std::span<RaycastHit> hits, float maxDistance);

    Vec3 origin() const { return origin_; }
    std::size_t candidates() const { return candidates_.size(); }

private:
    friend class PhysicsWorld;  // gathers the candidates
    struct Candidate {
        float nearest;          // no hit on it is nearer than this, metres
        Vec3 min, max;          // its bounds
        int id;                 // the world's ray-tree item
        std::uint64_t sectors;  // bit k: it covers sector k
        std::uint64_t
            levelSectors;  // the same for level rays: none unless it spans the origin's height
    };
    // What a level ray reads of a candidate that spans the origin's height, in the same
    // order: its bounds from the origin; its shape as seen from there is kept apart, in storage
    // that is only ever grown, so a gathering does not clear shapes most rays never reach.
    struct Target {
        float nearest;
        Vec3 lo, hi;  // bounds less the origin
        std::uint32_t candidate;
        bool prepared;  // its shape (shapes_, at the same index) filled in
    };
    // Sectors of the horizontal plane around the origin, by pseudo-angle (0 to 4).
    static constexpr int kSectors = 64;
    // What a ray's walk needs of its direction, worked out before the walk.
    struct Ray {
        Vec3 d;         // unit
        Vec3 inv;       // 1 / d per axis (y only for a ray that is not level)
        int sector;     // of the direction as given
        bool level;     // no y: the cones' only kind
        bool sectored;  // has a sector (not straight up or down)
    };
    static void prepareRay(const Vec3& direction, Ray& ray);
    // The same for up to kChunk directions at once, four to an instruction where the
    // compiler can. Throws if one is bad.
    static constexpr std::size_t kChunk = 32;  // a multiple of 8
    struct RayChunk {
        Vec3 d[kChunk];
        float ix[kChunk], iy[kChunk], iz[kChunk];
        int sector[kChunk], level[kChunk], sectored[kChunk];
    };
    static void prepareRays(const Vec3* directions, std::size_t count, RayChunk& chunk);
    bool cast(const Vec3& d, float invX, float invY, float invZ, int sector, bool level,
              bool sectored, RaycastHit& hit, float maxDistance, std::uint32_t together);
    // The checks both ways in share; false: no ray can hit.
    bool readyFor(float maxDistance);
    void fileBySector();
    // The level rays' targets; all: the candidates are every one, not just those spanning
    // the origin's height.
    void prepareTargets(bool all);
    void reserveTargets();  // room for as many targets as candidates, and their masks
    // A level ray's and any other ray's candidates; inv is 1 / d per axis. (Vectors go by
    // reference: by value they are taken apart on the stack, which stalls.)
    bool castLevel(int sector, const Vec3& d, float invX, float invZ, float maxDistance,
                   std::size_t& best, ShapeHit& bestHit);
    bool castAny(std::uint64_t bit, const Vec3& d, const Vec3& inv, float maxDistance,
                 std::size_t& best, ShapeHit& bestHit);
    PhysicsWorld* world_ = nullptr;
    std::uint64_t generation_ = 0;  // the world's ray tree the candidates came from
    Vec3 origin_;
    float radius_ = 0;
    LayerMask layerMask_ = kDefaultRaycastLayers;
    QueryTriggerInteraction triggers_ = QueryTriggerInteraction::UseGlobal;
    std::vector<Candidate> candidates_;   // nearest first
    std::vector<Target> targets_;         // nearest first
    std::vector<ShapeFromPoint> shapes_;  // by target, at least as many
    // For sector k, words_ words from k * words_ whose bit j marks target j (64 a word) as
    // covering it: a level ray visits its sector's targets alone, nearest first.
    std::vector<std::uint64_t> levelMasks_;
    std::size_t words_ = 0;
    bool gatheredAll_ = false;  // not just the candidates level rays can meet
};

}  // namespace host::physics
