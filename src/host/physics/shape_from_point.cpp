#include "host/physics/shape_from_point.h"

namespace host::physics {

void prepareShape(const WorldShape& s, Vec3 o, ShapeFromPoint& out) {
    out.kind = s.kind;
    out.radius = s.radius;
    const float r = s.radius;
    switch (s.kind) {
        case ShapeKind::Box: {
            const Vec3 rel = o - s.center;
            for (int i = 0; i < 3; ++i) {
                out.axes[i] = s.axes[i];
                out.along[i] = Vec3::dot(rel, s.axes[i]);
            }
            out.half = s.halfExtents;
            break;
        }
        case ShapeKind::Sphere:
            out.a = s.center;
            out.fromA = o - s.center;
            out.spanA = Vec3::dot(out.fromA, out.fromA) - r * r;
            break;
        case ShapeKind::Capsule: {
            const Vec3 ax = s.axes[s.capsuleAxis];
            out.axis = ax;
            out.a = s.center - ax * s.halfSegment;
            out.b = s.center + ax * s.halfSegment;
            out.fromA = o - out.a;
            out.fromB = o - out.b;
            out.spanA = Vec3::dot(out.fromA, out.fromA) - r * r;
            out.spanB = Vec3::dot(out.fromB, out.fromB) - r * r;
            out.alongA = Vec3::dot(out.fromA, ax);
            out.sideA = out.fromA - ax * out.alongA;
            out.sideSpan = Vec3::dot(out.sideA, out.sideA) - r * r;
            out.length = 2 * s.halfSegment;
            break;
        }
    }
}

namespace {

// Whether a level ray from the origin can meet the sphere of radius r around the point at
// `from` from the origin: not when the origin's height above or below its centre, squared,
// exceeds r squared by more than 1e-5 of the squared lengths. The test's b * b - cc is then
// negative however it rounds: with d unit and d.y = 0, b * b is at most
// (from.x^2 + from.z^2)(1 + 16u) and cc at least (|from|^2 (1 - 3u) - r^2 (1 + u))(1 - u),
// u = 2^-24, so their difference is below 20u |from|^2 + r^2 - from.y^2 < 0.
bool levelRaysCanMeet(Vec3 from, float r) {
    const float rr = r * r;
    return !(from.y * from.y - rr > 1e-5f * (Vec3::dot(from, from) + rr));
}

}  // namespace

void prepareForLevelRays(ShapeFromPoint& p) {
    switch (p.kind) {
        case ShapeKind::Box:
            break;
        case ShapeKind::Sphere:
            p.levelA = levelRaysCanMeet(p.fromA, p.radius);
            break;
        case ShapeKind::Capsule:
            // A vertical axis gives a level ray dd = 0 exactly, so the side test's height
            // along the axis is alongA whatever the ray: outside [0, length] it never hits.
            p.levelSide =
                !(p.axis.x == 0 && p.axis.z == 0) || (p.alongA >= 0 && p.alongA <= p.length);
            p.levelA = levelRaysCanMeet(p.fromA, p.radius);
            p.levelB = levelRaysCanMeet(p.fromB, p.radius);
            break;
    }
}

}  // namespace host::physics
