#include "host/physics/ray_fan.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "host/core/wide_clones.h"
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

void RayFan::reserveTargets() {
    // Room for as many as the candidates have, so steady fans do not allocate.
    if (targets_.capacity() < candidates_.capacity()) targets_.reserve(candidates_.capacity());
    const std::size_t room = kSectors * ((targets_.capacity() + 63) / 64);
    if (levelMasks_.capacity() < room) levelMasks_.reserve(room);
    if (shapes_.size() < targets_.capacity()) shapes_.resize(targets_.capacity());
}

void RayFan::prepareTargets(bool all) {
    const Vec3 o = origin_;
    reserveTargets();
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
    words_ = (targets_.size() + 63) / 64;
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

bool RayFan::readyFor(float maxDistance) {
    if (std::isnan(maxDistance))
        throw std::invalid_argument("raycast: maxDistance is not a number");
    if (maxDistance <= 0) return false;
    PhysicsWorld& w = *world_;
    if (w.bvhDirty_ || generation_ != w.bvhGeneration_) w.gatherFan(*this, false);
    return true;
}

[[gnu::always_inline]] inline void RayFan::prepareRay(const Vec3& direction, Ray& ray) {
    const float len = direction.magnitude();
    if (!std::isfinite(len) || len <= 0)
        throw std::invalid_argument("raycast: the direction must be finite and non-zero");
    // The sector from the direction as given: the slack covers the rounding of its scale.
    const bool level = direction.x != 0 || direction.z != 0;
    ray.sector =
        level
            ? std::min(kSectors - 1,
                       static_cast<int>(pseudoAngle(direction.x, direction.z) * (kSectors / 4.0f)))
            : 0;
    const Vec3 d = direction / len;
    ray.d = d;
    ray.sectored = level && (d.x != 0 || d.z != 0);
    ray.level = d.y == 0 && ray.sectored;
    ray.inv.x = 1.0f / d.x;
    ray.inv.z = 1.0f / d.z;
    ray.inv.y = ray.level ? 0.0f : 1.0f / d.y;
}

HOST_WIDE_CLONES void RayFan::prepareRays(const Vec3* directions, std::size_t count, RayChunk& c) {
    // prepareRay's operations in the same order, a column at a time and without branches,
    // so the compiler can do each for several rays in one instruction.
    float x[kChunk], y[kChunk], z[kChunk], len[kChunk];
    for (std::size_t k = 0; k < count; ++k)
        x[k] = directions[k].x, y[k] = directions[k].y, z[k] = directions[k].z;
    // Filled out to whole vectors with a harmless direction, so that no ray of a small call
    // (an edge's bisection step) is left to a one-by-one remainder.
    const std::size_t padded = (count + 7) / 8 * 8;
    for (std::size_t k = count; k < padded; ++k) x[k] = 0, y[k] = 0, z[k] = 1;
    int bad = 0;
    for (std::size_t k = 0; k < padded; ++k) {
        len[k] = std::sqrt(x[k] * x[k] + y[k] * y[k] + z[k] * z[k]);
        bad |= !(len[k] > 0) | !(len[k] <= std::numeric_limits<float>::max());
    }
    if (bad) throw std::invalid_argument("raycast: the direction must be finite and non-zero");
    float dx[kChunk], dy[kChunk], dz[kChunk];
    for (std::size_t k = 0; k < padded; ++k) {
        const int level = (x[k] != 0) | (z[k] != 0);
        const float sum = std::fabs(x[k]) + std::fabs(z[k]);
        const float r = x[k] / (sum > 0 ? sum : 1.0f);  // (no sector without a sum)
        const float pa = z[k] >= 0 ? r + 1 : 3 - r;
        const int sector = static_cast<int>(pa * (kSectors / 4.0f));
        c.sector[k] = level ? (sector < kSectors - 1 ? sector : kSectors - 1) : 0;
        dx[k] = x[k] / len[k], dy[k] = y[k] / len[k], dz[k] = z[k] / len[k];
        const int sectored = level & ((dx[k] != 0) | (dz[k] != 0));
        c.sectored[k] = sectored;
        c.level[k] = sectored & (dy[k] == 0);
        c.ix[k] = 1.0f / dx[k];
        c.iy[k] = 1.0f / dy[k];  // read only by rays that are not level
        c.iz[k] = 1.0f / dz[k];
    }
    for (std::size_t k = 0; k < count; ++k) c.d[k] = {dx[k], dy[k], dz[k]};
}

[[gnu::always_inline]] inline bool RayFan::cast(const Vec3& d, float invX, float invY, float invZ,
                                                int sector, bool level, bool sectored,
                                                RaycastHit& hit, float maxDistance,
                                                std::uint32_t together) {
    PhysicsWorld& w = *world_;
    ++w.raysCast_;
    const Vec3 o = origin_;
    if (w.rayLog_) w.rayLog_->push_back({o, d, maxDistance, layerMask_, together});
    std::size_t best = 0;
    ShapeHit bestHit;
    bool found;
    if (level) {
        // A level ray (every cone ray): its sector's candidates alone, on x and z.
        found = castLevel(sector, d, invX, invZ, maxDistance, best, bestHit);
    } else {
        // Straight up or down the ray has no sector: it tests every candidate.
        const std::uint64_t bit = sectored ? std::uint64_t{1} << sector : ~std::uint64_t{0};
        found = castAny(bit, d, {invX, invY, invZ}, maxDistance, best, bestHit);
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

bool RayFan::raycast(const Vec3& direction, RaycastHit& hit, float maxDistance) {
    if (!world_) throw std::logic_error("ray fan: raycast before open");
    if (maxDistance > radius_)
        return world_->raycast(origin_, direction, hit, maxDistance, layerMask_, triggers_);
    Ray ray;
    prepareRay(direction, ray);
    return readyFor(maxDistance) && cast(ray.d, ray.inv.x, ray.inv.y, ray.inv.z, ray.sector,
                                         ray.level, ray.sectored, hit, maxDistance, 1);
}

void RayFan::raycast(std::span<const Vec3> directions, std::span<RaycastHit> hits,
                     float maxDistance) {
    if (!world_) throw std::logic_error("ray fan: raycast before open");
    if (hits.size() < directions.size())
        throw std::invalid_argument("ray fan: fewer hits than directions");
    const std::size_t n = directions.size();
    if (maxDistance > radius_) {
        for (std::size_t i = 0; i < n; ++i)
            if (!world_->raycast(origin_, directions[i], hits[i], maxDistance, layerMask_,
                                 triggers_))
                hits[i].collider = nullptr;
        return;
    }
    if (!readyFor(maxDistance)) {  // no reach: every ray misses, a bad direction still throws
        Ray ray;
        for (std::size_t i = 0; i < n; ++i)
            prepareRay(directions[i], ray), hits[i].collider = nullptr;
        return;
    }
    // A chunk's directions first, several in each instruction, then the walks.
    RayChunk chunk;
    for (std::size_t first = 0; first < n; first += kChunk) {
        const std::size_t count = std::min(kChunk, n - first);
        prepareRays(directions.data() + first, count, chunk);
        for (std::size_t k = 0; k < count; ++k) {
            RaycastHit& hit = hits[first + k];
            if (!cast(chunk.d[k], chunk.ix[k], chunk.iy[k], chunk.iz[k], chunk.sector[k],
                      chunk.level[k] != 0, chunk.sectored[k] != 0, hit, maxDistance,
                      static_cast<std::uint32_t>(n - first - k)))
                hit.collider = nullptr;
        }
    }
}

}  // namespace host::physics
