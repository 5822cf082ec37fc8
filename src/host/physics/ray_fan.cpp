#include "host/physics/ray_fan.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

#include "host/physics/collider.h"
#include "host/physics/physics_world.h"

namespace host::physics {
namespace {

// A monotonic stand-in for the angle of (x, z) around the y axis, from 0 to 4, cheaper than
// atan2. (0, 0) gives 1.
float pseudoAngle(float x, float z) {
    const float sum = std::fabs(x) + std::fabs(z);
    const float r = sum > 0 ? x / sum : 0;
    return z >= 0 ? r + 1 : 3 - r;
}

// Into (-2, 2]: the difference of two pseudo-angles the short way round.
float wrapped(float d) {
    if (d > 2) return d - 4;
    if (d <= -2) return d + 4;
    return d;
}

}  // namespace

void RayFan::open(PhysicsWorld& world, Vec3 origin, float radius, LayerMask layerMask,
                  QueryTriggerInteraction triggers) {
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z))
        throw std::invalid_argument("ray fan: the origin must be finite");
    if (std::isnan(radius)) throw std::invalid_argument("ray fan: the radius is not a number");
    world_ = &world;
    origin_ = origin;
    radius_ = std::max(radius, 0.0f);
    layerMask_ = layerMask;
    triggers_ = triggers;
    world.gatherFan(*this, false);
}

void RayFan::fileBySector() {
    const Vec3 o = origin_;
    const float margin = 1e-3f * std::max({std::fabs(o.x), std::fabs(o.z), radius_, 1.0f});
    constexpr float kSlack = 1e-3f;  // pseudo-angle, over the rounding of the rays' own tests
    constexpr float kPerUnit = kSectors / 4.0f;
    auto sectorsOf = [&](const Candidate& c) -> std::uint64_t {
        const float x0 = c.min.x - margin - o.x, x1 = c.max.x + margin - o.x;
        const float z0 = c.min.z - margin - o.z, z1 = c.max.z + margin - o.z;
        constexpr std::uint64_t kAll = ~std::uint64_t{0};
        if (x0 <= 0 && x1 >= 0 && z0 <= 0 && z1 >= 0) return kAll;  // around the origin
        // Bounds beside the origin span less than half a turn, between the two corners of
        // their silhouette (the others lie between, pseudo-angles being monotonic in angle).
        float ax, az, bx, bz;
        if (x0 > 0) {  // on the right: its near side, or a corner above or below
            if (z0 > 0)
                ax = x1, az = z0, bx = x0, bz = z1;
            else if (z1 < 0)
                ax = x0, az = z0, bx = x1, bz = z1;
            else
                ax = x0, az = z0, bx = x0, bz = z1;
        } else if (x1 < 0) {  // on the left, likewise
            if (z0 > 0)
                ax = x1, az = z1, bx = x0, bz = z0;
            else if (z1 < 0)
                ax = x0, az = z1, bx = x1, bz = z0;
            else
                ax = x1, az = z0, bx = x1, bz = z1;
        } else {  // straight ahead or behind: its near side
            const float z = z0 > 0 ? z0 : z1;
            ax = x0, az = z, bx = x1, bz = z;
        }
        const float pa = pseudoAngle(ax, az);
        const float turn = wrapped(pseudoAngle(bx, bz) - pa);
        const float lo = turn >= 0 ? pa : pa + turn, hi = turn >= 0 ? pa + turn : pa;
        // A turn added keeps both ends positive, so the cast rounds down as a floor would.
        const int first = static_cast<int>((lo - kSlack + 4) * kPerUnit);
        const int last = static_cast<int>((hi + kSlack + 4) * kPerUnit);
        const int span = last - first + 1;
        if (span >= kSectors) return kAll;
        const std::uint64_t run = (std::uint64_t{1} << span) - 1;
        const int shift = first % kSectors;
        return shift ? (run << shift) | (run >> (kSectors - shift)) : run;
    };
    for (Candidate& c : candidates_) {
        // A level ray (no y) meets a box only if the box spans the origin's height, and then
        // the y slab changes neither end of the box test.
        c.sectors = sectorsOf(c);
        c.levelSectors = c.min.y <= o.y && o.y <= c.max.y ? c.sectors : 0;
    }
}

void RayFan::prepareTargets(bool all) {
    const Vec3 o = origin_;
    // Room for as many as the candidates have, so steady fans do not allocate.
    if (targets_.capacity() < candidates_.capacity()) targets_.reserve(candidates_.capacity());
    targets_.clear();
    gatheredAll_ = all;
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        const Candidate& c = candidates_[i];
        if (!c.levelSectors) continue;
        Target& t = targets_.emplace_back();
        t.nearest = c.nearest;
        t.lo = c.min - o;
        t.hi = c.max - o;
        t.candidate = static_cast<std::uint32_t>(i);
        t.prepared = false;  // at its first exact test: most lie outside the cone's rays
    }
    if (shapes_.size() < targets_.size()) shapes_.resize(targets_.capacity());
    words_ = (targets_.size() + 63) / 64;
    const std::size_t room = kSectors * ((targets_.capacity() + 63) / 64);
    if (levelMasks_.capacity() < room) levelMasks_.reserve(room);
    levelMasks_.assign(kSectors * words_, 0);
    for (std::size_t j = 0; j < targets_.size(); ++j) {
        const std::uint64_t bit = std::uint64_t{1} << (j % 64);
        for (std::uint64_t m = candidates_[targets_[j].candidate].levelSectors; m; m &= m - 1)
            levelMasks_[static_cast<std::size_t>(std::countr_zero(m)) * words_ + j / 64] |= bit;
    }
}

namespace {

// One slab of rayMeetsBox on bounds already taken relative to the origin: the same products,
// so the same answer.
inline void slab(float lo, float hi, float inv, float& t0, float& t1) {
    float a = lo * inv, b = hi * inv;
    if (a > b) std::swap(a, b);
    t0 = a > t0 ? a : t0;
    t1 = b < t1 ? b : t1;
}

}  // namespace

// Inlined into raycast: a call's set-up and spills cost as much as a level ray's walk.
[[gnu::always_inline]] inline bool RayFan::castLevel(int sector, const Vec3& d, float invX,
                                                     float invZ, float maxDistance,
                                                     std::size_t& best, ShapeHit& bestHit) {
    const Vec3 o = origin_;
    float limit = maxDistance;
    bool found = false;
    const std::uint64_t* words = levelMasks_.data() + static_cast<std::size_t>(sector) * words_;
    for (std::size_t w = 0; w < words_; ++w) {
        for (std::uint64_t m = words[w]; m; m &= m - 1) {
            const std::size_t j = w * 64 + static_cast<std::size_t>(std::countr_zero(m));
            Target& t = targets_[j];
            if (t.nearest > limit) return found;
            // rayMeetsFlatBox: the y slab moves neither end for a box spanning the origin's
            // height.
            float t0 = 0, t1 = limit;
            slab(t.lo.x, t.hi.x, invX, t0, t1);
            slab(t.lo.z, t.hi.z, invZ, t0, t1);
            if (!(t0 <= t1)) continue;
            ShapeFromPoint& shape = shapes_[j];
            if (!t.prepared) {
                const int id = candidates_[t.candidate].id;
                prepareShape(world_->bvhShapes_[static_cast<std::size_t>(id)], o, shape);
                prepareForLevelRays(shape);
                t.prepared = true;
            }
            ShapeHit sh;
            if (!raycastFromPoint<true>(shape, o, d, limit, sh)) continue;
            if (!found || sh.distance < bestHit.distance)
                best = t.candidate, bestHit = sh, found = true;
            if (sh.distance >= 0 && sh.distance < limit) limit = sh.distance;
        }
    }
    return found;
}

bool RayFan::castAny(std::uint64_t bit, const Vec3& d, const Vec3& inv, float maxDistance,
                     std::size_t& best, ShapeHit& bestHit) {
    // Gathered for level rays alone so far: the other rays need every candidate.
    if (!gatheredAll_) world_->gatherFan(*this, true);
    const Vec3 o = origin_;
    const std::vector<WorldShape>& shapes = world_->bvhShapes_;
    float limit = maxDistance;
    bool found = false;
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        const Candidate& c = candidates_[i];
        if (c.nearest > limit) break;
        float enter;
        if (!(c.sectors & bit) || !rayMeetsBox(c.min, c.max, o, inv, limit, enter)) continue;
        ShapeHit sh;
        if (!raycastShapeFromOutside(shapes[static_cast<std::size_t>(c.id)], o, d, limit, sh))
            continue;
        if (!found || sh.distance < bestHit.distance) best = i, bestHit = sh, found = true;
        if (sh.distance >= 0 && sh.distance < limit) limit = sh.distance;
    }
    return found;
}

bool RayFan::raycast(const Vec3& direction, RaycastHit& hit, float maxDistance) {
    if (!world_) throw std::logic_error("ray fan: raycast before open");
    PhysicsWorld& w = *world_;
    if (maxDistance > radius_)
        return w.raycast(origin_, direction, hit, maxDistance, layerMask_, triggers_);
    const float len = direction.magnitude();
    if (!std::isfinite(len) || len <= 0)
        throw std::invalid_argument("raycast: the direction must be finite and non-zero");
    if (std::isnan(maxDistance))
        throw std::invalid_argument("raycast: maxDistance is not a number");
    if (maxDistance <= 0) return false;
    if (w.bvhDirty_ || generation_ != w.bvhGeneration_) w.gatherFan(*this, false);
    ++w.raysCast_;
    const Vec3 o = origin_;
    // The sector from the direction as given: the slack covers the rounding of its scale.
    const bool level = direction.x != 0 || direction.z != 0;
    const int sector =
        level
            ? std::min(kSectors - 1,
                       static_cast<int>(pseudoAngle(direction.x, direction.z) * (kSectors / 4.0f)))
            : 0;
    const Vec3 d = direction / len;
    if (w.rayLog_) w.rayLog_->push_back({o, d, maxDistance, layerMask_});
    std::size_t best = 0;
    ShapeHit bestHit;
    bool found;
    if (d.y == 0 && level && (d.x != 0 || d.z != 0)) {
        // A level ray (every cone ray): its sector's candidates alone, on x and z.
        found = castLevel(sector, d, 1.0f / d.x, 1.0f / d.z, maxDistance, best, bestHit);
    } else {
        // Straight up or down the ray has no sector: it tests every candidate.
        const std::uint64_t bit =
            level && (d.x != 0 || d.z != 0) ? std::uint64_t{1} << sector : ~std::uint64_t{0};
        const Vec3 inv{1.0f / d.x, 1.0f / d.y, 1.0f / d.z};
        found = castAny(bit, d, inv, maxDistance, best, bestHit);
    }
    if (!found) return false;
    hit.distance = bestHit.distance;
    hit.normal = bestHit.normal;
    hit.point = o + d * bestHit.distance;
    Collider* collider = w.bvhEntries_[static_cast<std::size_t>(candidates_[best].id)].collider;
    hit.collider = collider;
    hit.transform = &collider->transform();
    return true;
}

}  // namespace host::physics
