// A collider's shape in world space, as plain data, and exact ray tests against it.
// The ray tests skip a shape that contains the ray's origin.
#pragma once

#include "host/core/math.h"

namespace host::physics {

enum class ShapeKind { Box, Sphere, Capsule };

struct WorldShape {
    ShapeKind kind = ShapeKind::Box;
    Vec3 center;  // world space
    Vec3 axes[3] = {
        {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // the shape's local x, y, z in world space (unit)
    Vec3 halfExtents;                      // box, metres along axes
    float radius = 0;                      // sphere and capsule, metres
    float halfSegment = 0;                 // capsule: half the length of its core segment
    int capsuleAxis = 1;                   // capsule: which of axes the segment runs along
    Vec3 aabbMin, aabbMax;                 // world-space bounds

    void computeBounds();
    bool contains(Vec3 p) const;
};

struct ShapeHit {
    float distance = 0;  // metres along the ray
    Vec3 normal;         // world space, unit
};

// The point of the segment [a, b] nearest p.
inline Vec3 closestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
    Vec3 ab = b - a;
    float len2 = Vec3::dot(ab, ab);
    if (len2 <= 0) return a;
    return a + ab * clamp01(Vec3::dot(p - a, ab) / len2);
}

// origin: world point; dir: unit direction; maxDistance in metres. False on a miss, and when
// origin lies inside the shape.
bool raycastShape(const WorldShape& s, Vec3 origin, Vec3 dir, float maxDistance, ShapeHit& out);
// The same test for an origin already known to lie outside the shape (!s.contains(origin)),
// without checking that again.
bool raycastShapeFromOutside(const WorldShape& s, Vec3 origin, Vec3 dir, float maxDistance,
                             ShapeHit& out);

}  // namespace host::physics
