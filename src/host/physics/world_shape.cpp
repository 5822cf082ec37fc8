#include "host/physics/world_shape.h"

#include <algorithm>
#include <cmath>

namespace host::physics {
namespace {

bool raySphere(Vec3 c, float r, Vec3 o, Vec3 d, float& t) {
    Vec3 m = o - c;
    float b = Vec3::dot(m, d);
    float cc = Vec3::dot(m, m) - r * r;
    if (cc > 0 && b > 0) return false;
    float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
}

Vec3 closestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
    Vec3 ab = b - a;
    float len2 = Vec3::dot(ab, ab);
    if (len2 <= 0) return a;
    return a + ab * clamp01(Vec3::dot(p - a, ab) / len2);
}

bool rayBox(const WorldShape& s, Vec3 o, Vec3 d, float maxDistance, ShapeHit& out) {
    Vec3 rel = o - s.center;
    float tmin = 0, tmax = maxDistance;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        float lo = Vec3::dot(rel, s.axes[i]);
        float ld = Vec3::dot(d, s.axes[i]);
        float h = s.halfExtents[i];
        if (std::fabs(ld) < 1e-12f) {
            if (lo < -h || lo > h) return false;
            continue;
        }
        float inv = 1.0f / ld;
        float t0 = (-h - lo) * inv, t1 = (h - lo) * inv;
        float entrySign = -1;
        if (t0 > t1) std::swap(t0, t1), entrySign = 1;
        if (t0 > tmin) tmin = t0, axis = i, sign = entrySign;
        tmax = std::min(tmax, t1);
        if (tmin > tmax) return false;
    }
    if (axis < 0) return false;  // the origin is inside
    out.distance = tmin;
    out.normal = s.axes[axis] * sign;
    return true;
}

bool rayCapsule(const WorldShape& s, Vec3 o, Vec3 d, float maxDistance, ShapeHit& out) {
    Vec3 ax = s.axes[s.capsuleAxis];
    Vec3 a = s.center - ax * s.halfSegment, b = s.center + ax * s.halfSegment;
    float r = s.radius;
    float best = maxDistance;
    bool hit = false;
    // The side: the infinite cylinder around the segment, limited to the segment's span.
    Vec3 m = o - a;
    float md = Vec3::dot(m, ax), dd = Vec3::dot(d, ax);
    Vec3 mp = m - ax * md, dp = d - ax * dd;
    float qa = Vec3::dot(dp, dp), qb = Vec3::dot(mp, dp), qc = Vec3::dot(mp, mp) - r * r;
    if (qa > 1e-12f) {
        float disc = qb * qb - qa * qc;
        if (disc >= 0) {
            float t = (-qb - std::sqrt(disc)) / qa;
            float y = md + t * dd;
            if (t >= 0 && t <= best && y >= 0 && y <= 2 * s.halfSegment) best = t, hit = true;
        }
    }
    for (Vec3 cap : {a, b}) {
        float t;
        if (raySphere(cap, r, o, d, t) && t <= best) best = t, hit = true;
    }
    if (!hit) return false;
    Vec3 p = o + d * best;
    out.distance = best;
    out.normal = (p - closestOnSegment(a, b, p)).normalized();
    return true;
}

bool raySphereShape(const WorldShape& s, Vec3 o, Vec3 d, float maxDistance, ShapeHit& out) {
    float t;
    if (!raySphere(s.center, s.radius, o, d, t) || t > maxDistance) return false;
    out.distance = t;
    out.normal = (o + d * t - s.center).normalized();
    return true;
}

}  // namespace

void WorldShape::computeBounds() {
    Vec3 ext;
    switch (kind) {
        case ShapeKind::Box:
            for (int i = 0; i < 3; ++i)
                ext[i] = std::fabs(axes[0][i]) * halfExtents.x +
                         std::fabs(axes[1][i]) * halfExtents.y +
                         std::fabs(axes[2][i]) * halfExtents.z;
            break;
        case ShapeKind::Sphere:
            ext = {radius, radius, radius};
            break;
        case ShapeKind::Capsule:
            for (int i = 0; i < 3; ++i)
                ext[i] = std::fabs(axes[capsuleAxis][i]) * halfSegment + radius;
            break;
    }
    aabbMin = center - ext;
    aabbMax = center + ext;
}

bool WorldShape::contains(Vec3 p) const {
    Vec3 rel = p - center;
    switch (kind) {
        case ShapeKind::Box:
            for (int i = 0; i < 3; ++i)
                if (std::fabs(Vec3::dot(rel, axes[i])) > halfExtents[i]) return false;
            return true;
        case ShapeKind::Sphere:
            return rel.sqrMagnitude() <= radius * radius;
        case ShapeKind::Capsule: {
            Vec3 ax = axes[capsuleAxis];
            Vec3 c = closestOnSegment(center - ax * halfSegment, center + ax * halfSegment, p);
            return (p - c).sqrMagnitude() <= radius * radius;
        }
    }
    return false;
}

bool raycastShapeFromOutside(const WorldShape& s, Vec3 o, Vec3 d, float maxDistance,
                             ShapeHit& out) {
    switch (s.kind) {
        case ShapeKind::Box:
            return rayBox(s, o, d, maxDistance, out);
        case ShapeKind::Sphere:
            return raySphereShape(s, o, d, maxDistance, out);
        case ShapeKind::Capsule:
            return rayCapsule(s, o, d, maxDistance, out);
    }
    return false;
}

bool raycastShape(const WorldShape& s, Vec3 o, Vec3 d, float maxDistance, ShapeHit& out) {
    switch (s.kind) {
        case ShapeKind::Box:
            return rayBox(s, o, d, maxDistance, out);
        case ShapeKind::Sphere: {
            if ((o - s.center).sqrMagnitude() <= s.radius * s.radius) return false;
            return raySphereShape(s, o, d, maxDistance, out);
        }
        case ShapeKind::Capsule:
            if (s.contains(o)) return false;
            return rayCapsule(s, o, d, maxDistance, out);
    }
    return false;
}

}  // namespace host::physics
