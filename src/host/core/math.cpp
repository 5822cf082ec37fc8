/*
 * Does the arithmetic behind the engine's rotations, angles and matrices, without shared state:
 * each function works from its arguments and returns a new value. Euler angles are composed from
 * axis-angle turns, and eulerAngles undoes that same order, so the two must change together.
 * Stepped turning goes through angle and then slerp. Many degenerate inputs, such as a near-zero
 * length or determinant, get a fixed result instead of a division by almost nothing.
 */
#include "host/core/math.h"

#include <algorithm>
#include <ostream>

namespace host {

Vec2 Vec2::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : Vec2{};
}

float Vec3::angle(Vec3 from, Vec3 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // A zero-length direction has no angle, so the result is 0 rather than a division by zero.
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos would return NaN.
    float d = clamp(dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(d) * kRad2Deg;
}

Vec3 Vec3::moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float dist = d.magnitude();
    // The separate zero test matters when maxDelta is negative: with current equal to target, the
    // step below would compute 0/0.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
    // v' = v + 2w(q x v) + 2(q x (q x v)).
    Vec3 q{x, y, z};
    // Holds 2(q x v), which both remaining terms of the formula share. The formula needs a unit
    // quaternion.
    Vec3 t = Vec3::cross(q, v) * 2.0f;
    return v + t * w + Vec3::cross(q, t);
}

bool Quat::operator==(const Quat& o) const {
    // For unit quaternions the dot is the cosine of half the angle between them, so rotations
    // within about 0.16 degrees compare equal.
    return std::fabs(dot(*this, o)) > 1.0f - 1e-6f;
}

Quat Quat::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Quat Quat::angleAxis(float deg, Vec3 axis) {
    Vec3 a = axis.normalized();
    // A quaternion stores half its angle: 90 degrees about up gives h = 45 degrees and (0, 0.707,
    // 0, 0.707).
    float h = deg * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    // Applied z first, then x, then y: q = qy * qx * qz.
    return angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right()) *
           angleAxis(zDeg, Vec3::forward());
}

float repeatDegrees(float deg) {
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330.
    if (r < 0) r += 360.0f;
    // A tiny negative such as -1e-6 rounds to exactly 360 when 360 is added, which would break the
    // half-open range.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

// Wraps the difference first, then folds its upper half to negative: from 350 to 10 is -340, then
// 20; from 10 to 350 is 340, then -20. Exactly 180 stays positive.
float deltaAngle(float a, float b) {
    float d = repeatDegrees(b - a);
    return d > 180.0f ? d - 360.0f : d;
}

Vec3 Quat::eulerAngles() const {
    // Inverse of q = qy * qx * qz, from the rotation matrix.
    Quat q = normalized();
    // This is minus the y of the rotated forward axis, so a positive x angle tips forward
    // downwards.
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    sinX = clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    // Within about 0.26 degrees of straight up or down, the y and z turns share nearly one axis
    // and the general formulas lose their precision.
    if (std::fabs(sinX) > 0.99999f) {
        // Gimbal lock: fold z into y.
        ex = std::copysign(90.0f, sinX);
        // Only the combined turn can be recovered here: y - z when x is 90, y + z when x is -90.
        // So euler(90, 30, 10) reads back as (90, 20, 0).
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) *
             kRad2Deg;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * kRad2Deg;
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) *
             kRad2Deg;
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) *
             kRad2Deg;
    }
    auto fix = [](float d) {
        float r = repeatDegrees(d);
        // Rounding can leave a zero angle just below 0, which wraps to almost 360; such readings
        // snap to 0.
        return r > 359.9995f ? 0.0f : r;
    };
    return {fix(ex), fix(ey), fix(ez)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.sqrMagnitude() < 1e-12f) return identity();
    Vec3 r = Vec3::cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // Forward parallel to up: pick any right axis.
        r = Vec3::cross(std::fabs(f.x) < 0.9f ? Vec3::right() : Vec3::forward(), f);
        // The first cross product is already perpendicular to f, and this one turns it a quarter
        // about f. Looking straight up gives r = (1, 0, 0) and u = (0, 0, -1).
        r = Vec3::cross(f, r);
    }
    r = r.normalized();
    // f and r are perpendicular unit vectors, so u has unit length without normalizing.
    Vec3 u = Vec3::cross(f, r);
    // Matrix with columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch makes s four times the quaternion component it solves for directly, and picks
    // one large enough to divide by. Facing backwards gives a trace of -1 with m11 largest, so s =
    // 4 and q = (0, 1, 0, 0).
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.normalized(), b = to.normalized();
    float d = Vec3::dot(a, b);
    if (d > 1.0f - 1e-7f) return identity();
    if (d < -1.0f + 1e-7f) {
        // Opposite directions have no unique shortest turn, and their cross product vanishes. Any
        // axis perpendicular to a will do; right replaces up when a is nearly vertical.
        Vec3 axis = Vec3::cross(a, Vec3::up());
        if (axis.sqrMagnitude() < 1e-8f) axis = Vec3::cross(a, Vec3::right());
        return angleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle), which normalize to the sine
    // and cosine of the half angle. Forward to right gives (0, 1, 0, 1), then (0, 0.707, 0,
    // 0.707).
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

float Quat::angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the absolute value measures the shorter way and keeps the
    // result within 180 degrees.
    float d = std::fmin(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat Quat::slerp(const Quat& a, const Quat& b0, float t) {
    t = clamp01(t);
    Quat b = b0;
    float d = dot(a, b);
    // Negating b keeps its rotation but makes the blend take the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For rotations less than about 3.6 degrees apart, sin(th) is too small to divide by reliably,
    // so a normalized straight blend stands in.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    // For unit inputs these weights keep the result at unit length: 90 degrees apart, th is 45
    // degrees and at t = 0.5 both weights are about 0.541.
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quat Quat::rotateTowards(const Quat& from, const Quat& to, float maxDeg) {
    float ang = angle(from, to);
    if (ang <= maxDeg || ang == 0.0f) return to;
    // The limit becomes a fraction of the whole turn: 30 of 90 degrees is t = 1/3. A negative
    // limit is clamped by slerp and leaves the rotation at from.
    return slerp(from, to, maxDeg / ang);
}

Mat4 Mat4::trs(Vec3 t, const Quat& r, Vec3 s) {
    Mat4 out;
    // The first three columns are the scaled axes after rotation, so a point is scaled, then
    // rotated, then moved by t.
    Vec3 cx = r * Vec3{s.x, 0, 0}, cy = r * Vec3{0, s.y, 0}, cz = r * Vec3{0, 0, s.z};
    out.m[0] = cx.x, out.m[1] = cx.y, out.m[2] = cx.z, out.m[3] = 0;
    out.m[4] = cy.x, out.m[5] = cy.y, out.m[6] = cy.z, out.m[7] = 0;
    out.m[8] = cz.x, out.m[9] = cz.y, out.m[10] = cz.z, out.m[11] = 0;
    out.m[12] = t.x, out.m[13] = t.y, out.m[14] = t.z, out.m[15] = 1;
    return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            // Rows of this meet columns of o, so the product applies o first.
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
            r.at(row, c) = s;
        }
    return r;
}

// Uses only the upper 3x3 part, so translation does not affect a direction.
Vec3 Mat4::multiplyVector(Vec3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Mat4 Mat4::inverse() const {
    // General 4x4 inverse by cofactors.
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first column, reusing the cofactors already computed.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A matrix treated as singular yields the identity, since r is still at its default. Callers
    // get no other sign of it.
    if (std::fabs(det) < 1e-20f) return r;
    float id = 1.0f / det;
    // inv is already laid out as the transposed cofactors, so scaling completes the inverse.
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * id;
    return r;
}

std::ostream& operator<<(std::ostream& os, Vec2 v) {
    return os << "(" << v.x << ", " << v.y << ")";
}

std::ostream& operator<<(std::ostream& os, Vec3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

std::ostream& operator<<(std::ostream& os, Vec4 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}

std::ostream& operator<<(std::ostream& os, Quat q) {
    return os << "quat(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace host
