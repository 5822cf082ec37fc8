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

Vec3 capsuleNormal(const ShapeFromPoint& p, Vec3 point) {
    return (point - closestOnSegment(p.a, p.b, point)).normalized();
}

}  // namespace host::physics
