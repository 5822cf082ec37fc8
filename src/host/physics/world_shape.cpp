/*
 * Computes a world shape's bounds, tests whether it holds a point and casts one ray against it.
 * raycastShape turns away an origin inside a sphere or capsule, then passes on to
 * raycastShapeFromOutside, which prepares the terms that depend on the origin and runs the shared
 * inline ray test on them. contains counts a point on the surface as inside.
 */
#include "host/physics/world_shape.h"

#include "host/physics/shape_from_point.h"

#include <algorithm>
#include <cmath>

namespace host::physics {

void WorldShape::computeBounds() {
    Vec3 ext;
    switch (kind) {
        case ShapeKind::Box:
            // Each world axis sums the reach of the three box axes: with half extents of 1 and a
            // turn of 45 degrees about y, x reaches 0.71 + 0.71 = 1.41.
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
    ShapeFromPoint p;
    prepareShape(s, o, p);
    return raycastFromPoint(p, o, d, maxDistance, out);
}

bool raycastShape(const WorldShape& s, Vec3 o, Vec3 d, float maxDistance, ShapeHit& out) {
    switch (s.kind) {
        case ShapeKind::Box:
            break;  // its test finds an origin inside
        case ShapeKind::Sphere:
            if ((o - s.center).sqrMagnitude() <= s.radius * s.radius) return false;
            break;
        case ShapeKind::Capsule:
            // From within the capsule's middle a ray along the core could still enter an end
            // sphere and report that as a hit.
            if (s.contains(o)) return false;
            break;
    }
    return raycastShapeFromOutside(s, o, d, maxDistance, out);
}

}  // namespace host::physics
