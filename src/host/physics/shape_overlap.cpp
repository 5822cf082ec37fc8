#include "host/physics/shape_overlap.h"

#include <algorithm>
#include <cmath>

namespace host::physics {
namespace {

// Near-parallel edges give cross axes of almost no length, on which rounding alone could part
// two boxes that the face axes see touching: widening every projection by a trifle keeps such
// an axis from separating them (a gap of about this many metres per metre of box is missed).
constexpr float kParallelSlack = 1e-6f;

// The round shapes as a core segment and a radius.
struct Core {
    Vec3 p0, p1;
    float radius;
};

Core coreOf(const WorldShape& s) {
    if (s.kind == ShapeKind::Sphere) return {s.center, s.center, s.radius};
    const Vec3 half = s.axes[s.capsuleAxis] * s.halfSegment;
    return {s.center - half, s.center + half, s.radius};
}

// How far p lies outside the box along each of its axes, squared and summed; p in the box's
// own frame.
float outsideSquared(Vec3 local, Vec3 half) {
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        const float out = std::fabs(local[i]) - half[i];
        if (out > 0) sum += out * out;
    }
    return sum;
}

Vec3 toBoxFrame(const WorldShape& box, Vec3 p) {
    const Vec3 rel = p - box.center;
    return {Vec3::dot(rel, box.axes[0]), Vec3::dot(rel, box.axes[1]), Vec3::dot(rel, box.axes[2])};
}

float pointSegmentDistanceSquared(Vec3 p, Vec3 a, Vec3 b) {
    return (p - closestOnSegment(a, b, p)).sqrMagnitude();
}

}  // namespace

bool boxesOverlap(const WorldShape& a, const WorldShape& b) {
    const Vec3 ha = a.halfExtents, hb = b.halfExtents;
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Vec3::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::fabs(r[i][j]) + kParallelSlack;
        }
    const Vec3 t = toBoxFrame(a, b.center);  // b's centre in a's frame
    for (int i = 0; i < 3; ++i) {
        const float rb = hb.x * absR[i][0] + hb.y * absR[i][1] + hb.z * absR[i][2];
        if (std::fabs(t[i]) > ha[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ha.x * absR[0][j] + ha.y * absR[1][j] + ha.z * absR[2][j];
        const float along = t.x * r[0][j] + t.y * r[1][j] + t.z * r[2][j];
        if (std::fabs(along) > ra + hb[j]) return false;
    }
    // The cross products of an edge of a with an edge of b, in a's frame.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            const float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            const float along = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(along) > ra + rb) return false;
        }
    }
    return true;
}

float segmentBoxDistanceSquared(Vec3 p0, Vec3 p1, const WorldShape& box) {
    // In the box's frame the squared distance along the segment is convex, and a quadratic
    // between the points where the segment crosses a face plane: the least of each piece's
    // lowest point is the least of all.
    const Vec3 a = toBoxFrame(box, p0);
    const Vec3 d = toBoxFrame(box, p1) - a;
    const Vec3 h = box.halfExtents;
    float cuts[8];
    int n = 0;
    cuts[n++] = 0;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) continue;
        for (float plane : {-h[i], h[i]}) {
            const float t = (plane - a[i]) / d[i];
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    cuts[n++] = 1;
    std::sort(cuts, cuts + n);
    float best = outsideSquared(a, h);
    for (int k = 0; k + 1 < n; ++k) {
        const float lo = cuts[k], hi = cuts[k + 1];
        const float mid = 0.5f * (lo + hi);
        // On this piece each axis is below, within or above its slab throughout.
        float curve = 0, slope = 0;
        for (int i = 0; i < 3; ++i) {
            const float at = a[i] + d[i] * mid;
            float face;
            if (at > h[i])
                face = h[i];
            else if (at < -h[i])
                face = -h[i];
            else
                continue;
            curve += d[i] * d[i];
            slope += d[i] * (a[i] - face);
        }
        float t = hi;
        if (curve > 0) t = std::clamp(-slope / curve, lo, hi);
        best = std::min(best, outsideSquared(a + d * t, h));
    }
    return best;
}

float segmentSegmentDistanceSquared(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1) {
    // The least distance is between crossing points inside both segments, or from an end of
    // one to the other segment: the four ends' distances cover every other case, parallel
    // segments included.
    float best = std::min(
        {pointSegmentDistanceSquared(p0, q0, q1), pointSegmentDistanceSquared(p1, q0, q1),
         pointSegmentDistanceSquared(q0, p0, p1), pointSegmentDistanceSquared(q1, p0, p1)});
    const Vec3 u = p1 - p0, v = q1 - q0, w = p0 - q0;
    const float uu = Vec3::dot(u, u), uv = Vec3::dot(u, v), vv = Vec3::dot(v, v);
    const float uw = Vec3::dot(u, w), vw = Vec3::dot(v, w);
    const float det = uu * vv - uv * uv;
    if (det > 1e-12f * uu * vv) {
        const float s = (uv * vw - vv * uw) / det;
        const float t = (uu * vw - uv * uw) / det;
        if (s >= 0 && s <= 1 && t >= 0 && t <= 1)
            best = std::min(best, ((p0 + u * s) - (q0 + v * t)).sqrMagnitude());
    }
    return best;
}

bool shapesOverlap(const WorldShape& a, const WorldShape& b) {
    const bool boxA = a.kind == ShapeKind::Box, boxB = b.kind == ShapeKind::Box;
    if (boxA && boxB) return boxesOverlap(a, b);
    if (boxA || boxB) {
        const WorldShape& box = boxA ? a : b;
        const Core c = coreOf(boxA ? b : a);
        return segmentBoxDistanceSquared(c.p0, c.p1, box) <= c.radius * c.radius;
    }
    const Core ca = coreOf(a), cb = coreOf(b);
    const float reach = ca.radius + cb.radius;
    return segmentSegmentDistanceSquared(ca.p0, ca.p1, cb.p0, cb.p1) <= reach * reach;
}

}  // namespace host::physics
