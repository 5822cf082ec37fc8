// Exact overlap tests between world shapes: whether two shapes touch or overlap (their distance
// is 0). Boxes meet boxes by the separating-axis test over their 15 axes; a capsule is its core
// segment grown by its radius (a sphere a segment of no length), so it meets a box by the
// segment's distance to the box and another capsule by the distance between the segments. Only
// arithmetic and comparisons, so every build and platform gives the same answers.
#pragma once

#include "host/core/math.h"
#include "host/physics/world_shape.h"

namespace host::physics {

// True when a and b share a point (touching counts).
bool shapesOverlap(const WorldShape& a, const WorldShape& b);

// The parts, for the tests that check each on its own.
// Whether two boxes (ShapeKind::Box) share a point.
bool boxesOverlap(const WorldShape& a, const WorldShape& b);
// The squared distance between the segment [p0, p1] and the solid box (0 when they meet).
float segmentBoxDistanceSquared(Vec3 p0, Vec3 p1, const WorldShape& box);
// The squared distance between the segments [p0, p1] and [q0, q1].
float segmentSegmentDistanceSquared(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1);

}  // namespace host::physics
