// ShapeFromPoint: a world shape as seen from one ray origin. It holds the parts of the exact
// ray test that do not depend on the ray's direction, so the many rays of a fan work them
// out once. The single ray cast goes through the same code, so both give the same hit to
// the bit.
#pragma once

#include <algorithm>
#include <cmath>

#include "host/physics/world_shape.h"

namespace host::physics {

struct ShapeFromPoint {
    ShapeKind kind = ShapeKind::Box;
    float radius = 0;
    // Box: its axes, the origin's coordinates along them from the centre, its half extents.
    Vec3 axes[3];
    Vec3 along;
    Vec3 half;
    // Sphere: a is the centre. Capsule: a and b are the ends of its core segment, axis its
    // direction; fromA and fromB the origin from each end, with their squared length less the
    // squared radius (the end spheres' tests).
    Vec3 a, b, axis;
    Vec3 fromA, fromB;
    float spanA = 0, spanB = 0;
    // Capsule side: fromA without its part along the axis, that part, the squared distance
    // from the axis less the squared radius, and the segment's length.
    Vec3 sideA;
    float alongA = 0;
    float sideSpan = 0;
    float length = 0;
    // For level rays (no y) alone, set by prepareForLevelRays: whether the capsule's side and
    // each end sphere (a sphere's one: A) can meet such a ray at all.
    bool levelSide = true, levelA = true, levelB = true;
};

// Fills out for rays from origin (world space).
void prepareShape(const WorldShape& s, Vec3 origin, ShapeFromPoint& out);
// Marks, on a prepared shape, the parts no level ray from its origin can meet, for
// raycastFromPoint<true> to skip.
void prepareForLevelRays(ShapeFromPoint& p);

// The capsule's normal at the point p of its surface (the hit of a ray): Vec3::normalized's
// operations, inline in the ray tests.
inline Vec3 capsuleNormal(const ShapeFromPoint& p, Vec3 point) {
    const Vec3 v = point - closestOnSegment(p.a, p.b, point);
    const float m = v.magnitude();
    return m > 1e-5f ? v / m : Vec3{};
}

// The nearest hit along dir (unit) within maxDistance of the shape p was prepared for from
// origin, which lies outside it (as raycastShapeFromOutside). Level: dir.y is 0 and p has
// been through prepareForLevelRays; the parts it skips are those whose tests would fail.
template <bool Level = false>
[[gnu::always_inline]] inline bool raycastFromPoint(const ShapeFromPoint& p, Vec3 o, Vec3 d,
                                                    float maxDistance, ShapeHit& out) {
    // An end sphere's test: m the origin from its centre, cc its squared length less the
    // squared radius.
    auto sphere = [&d](Vec3 m, float cc, float& t) {
        const float b = Vec3::dot(m, d);
        if (cc > 0 && b > 0) return false;
        const float disc = b * b - cc;
        if (disc < 0) return false;
        t = -b - std::sqrt(disc);
        return t >= 0;
    };
    switch (p.kind) {
        case ShapeKind::Box: {
            float tmin = 0, tmax = maxDistance;
            int axis = -1;
            float sign = 0;
            for (int i = 0; i < 3; ++i) {
                const float lo = p.along[i];
                const float ld = Vec3::dot(d, p.axes[i]);
                const float h = p.half[i];
                if (std::fabs(ld) < 1e-12f) {
                    if (lo < -h || lo > h) return false;
                    continue;
                }
                const float inv = 1.0f / ld;
                float t0 = (-h - lo) * inv, t1 = (h - lo) * inv;
                float entrySign = -1;
                if (t0 > t1) std::swap(t0, t1), entrySign = 1;
                if (t0 > tmin) tmin = t0, axis = i, sign = entrySign;
                tmax = std::min(tmax, t1);
                if (tmin > tmax) return false;
            }
            if (axis < 0) return false;  // the origin is inside
            out.distance = tmin;
            out.normal = p.axes[axis] * sign;
            return true;
        }
        case ShapeKind::Sphere: {
            float t;
            if (Level && !p.levelA) return false;
            if (!sphere(p.fromA, p.spanA, t) || t > maxDistance) return false;
            out.distance = t;
            out.normal = (o + d * t - p.a).normalized();
            return true;
        }
        case ShapeKind::Capsule: {
            float best = maxDistance;
            bool hit = false;
            // The side: the infinite cylinder around the segment, limited to the segment's
            // span.
            if (!Level || p.levelSide) {
                const float dd = Vec3::dot(d, p.axis);
                const Vec3 dp = d - p.axis * dd;
                const float qa = Vec3::dot(dp, dp), qb = Vec3::dot(p.sideA, dp);
                if (qa > 1e-12f) {
                    const float disc = qb * qb - qa * p.sideSpan;
                    if (disc >= 0) {
                        const float t = (-qb - std::sqrt(disc)) / qa;
                        const float y = p.alongA + t * dd;
                        if (t >= 0 && t <= best && y >= 0 && y <= p.length) best = t, hit = true;
                    }
                }
            }
            float t;
            if ((!Level || p.levelA) && sphere(p.fromA, p.spanA, t) && t <= best)
                best = t, hit = true;
            if ((!Level || p.levelB) && sphere(p.fromB, p.spanB, t) && t <= best)
                best = t, hit = true;
            if (!hit) return false;
            out.distance = best;
            out.normal = capsuleNormal(p, o + d * best);
            return true;
        }
    }
    return false;
}

}  // namespace host::physics
