#include "host/render/view_confine.h"

#include <algorithm>
#include <cmath>

namespace host::render {

namespace {

// Nearer than this the perspective divide would blow up; such points are off screen anyway.
constexpr float kMinDepth = 1e-3f;
// The same for a corner's share of the view while the camera slides.
constexpr float kMinHalfSpan = 1e-6f;
constexpr float kHuge = 1e30f;

// tanHalf: the tangent of half the vertical field of view (perspective only).
Vec2 toScreen(Vec3 world, Vec3 position, const Quat& inverse, const ViewLens& lens, float tanHalf) {
    const Vec3 local = inverse * (world - position);
    const float halfH =
        lens.orthographic ? lens.orthographicSize : tanHalf * std::max(local.z, kMinDepth);
    const float halfW = halfH * lens.aspect;
    if (!(std::fabs(halfH) > 1e-9f) || !(std::fabs(halfW) > 1e-9f)) return {};
    return {local.x / halfW, local.y / halfH};
}

Vec3 groundAxis(Vec3 v) {
    v.y = 0;
    return v.sqrMagnitude() > 1e-8f ? v.normalized() : Vec3{};
}

// One screen axis as the camera slides s metres along a ground direction. A corner's screen
// coordinate is n(s) = (along - s * slide) / (span - s * spanSlide): its camera-space
// coordinate on the axis over the half width of the view at its depth, both linear in s.
struct AxisFit {
    float along[8];  // camera-space coordinate on the axis, per corner
    float span[8];   // half the view on this axis at the corner's depth
    float slide = 0, spanSlide = 0;
    int highFirst = 0;  // the low edge reads corners 0..3, the high edge highFirst..highFirst+3

    float at(int i, float s) const {
        const float half = std::max(span[i] - s * spanSlide, kMinHalfSpan);
        return (along[i] - s * slide) / half;
    }
    float low(float s) const {
        float v = kHuge;
        for (int i = 0; i < 4; ++i) v = std::min(v, at(i, s));
        return v;
    }
    float high(float s) const {
        float v = -kHuge;
        for (int i = highFirst; i < highFirst + 4; ++i) v = std::max(v, at(i, s));
        return v;
    }
    // Where corner i reaches goal, or nothing (it never does in front of the camera).
    bool reach(int i, float goal, float& s) const {
        const float den = slide - goal * spanSlide;
        if (std::fabs(den) < 1e-9f) return false;
        s = (along[i] - goal * span[i]) / den;
        return span[i] - s * spanSlide > 0;
    }
    // The edge falls as s grows, so the low edge first reaches -1 at its corners' smallest
    // crossing and the high edge last reaches 1 at their largest.
    float lowReaches(float goal) const {
        float best = kHuge, s = 0;
        for (int i = 0; i < 4; ++i)
            if (reach(i, goal, s)) best = std::min(best, s);
        return best == kHuge ? 0 : best;
    }
    float highReaches(float goal) const {
        float best = -kHuge, s = 0;
        for (int i = highFirst; i < highFirst + 4; ++i)
            if (reach(i, goal, s)) best = std::max(best, s);
        return best == -kHuge ? 0 : best;
    }

    // Moves as little as makes the box cover lo..hi; a box that cannot is centred on it.
    float fit(float lo, float hi) const {
        if (low(0) <= lo && high(0) >= hi) return 0;
        const float lowAt = lowReaches(lo), highAt = highReaches(hi);
        if (low(0) > lo && high(lowAt) >= hi) return lowAt;
        if (high(0) < hi && low(highAt) <= lo) return highAt;
        // Smaller than the view: between the two, the middle of the box crosses the middle.
        const float middle = (lo + hi) * 0.5f;
        float a = std::min(lowAt, highAt), b = std::max(lowAt, highAt);
        for (int i = 0; i < 32; ++i) {
            const float m = (a + b) * 0.5f;
            ((low(m) + high(m)) * 0.5f > middle ? a : b) = m;
        }
        return (a + b) * 0.5f;
    }
};

// The box's corners in camera space along one screen axis (x: 0, y: 1) for a slide along dir.
AxisFit axisFit(const ViewBox& box, Vec3 position, const Quat& rotation, const ViewLens& lens,
                int axis, Vec3 dir) {
    const Quat inverse = rotation.inverse();
    const float tanHalf = std::tan(lens.fieldOfViewDeg * kDeg2Rad * 0.5f);
    const float scale = axis == 0 ? lens.aspect : 1.0f;
    const Vec3 localDir = inverse * dir;
    AxisFit f;
    f.slide = axis == 0 ? localDir.x : localDir.y;
    f.spanSlide = lens.orthographic ? 0 : tanHalf * scale * localDir.z;
    // Across: the floor gives both edges; up the screen: the floor the bottom, the top the
    // ceiling. Floor corners first, then ceiling corners.
    f.highFirst = axis == 0 ? 0 : 4;
    for (int c = 0; c < 8; ++c) {
        const Vec3 p{(c & 1) ? box.max.x : box.min.x, c < 4 ? box.min.y : box.max.y,
                     (c & 2) ? box.max.z : box.min.z};
        const Vec3 local = inverse * (p - position);
        f.along[c] = axis == 0 ? local.x : local.y;
        f.span[c] = lens.orthographic ? lens.orthographicSize * scale : tanHalf * scale * local.z;
    }
    return f;
}

}  // namespace

ScreenSpan boxOnScreen(const ViewBox& box, Vec3 position, const Quat& rotation,
                       const ViewLens& lens) {
    const Quat inverse = rotation.inverse();
    const float tanHalf = std::tan(lens.fieldOfViewDeg * kDeg2Rad * 0.5f);
    ScreenSpan span{kHuge, -kHuge, kHuge, -kHuge};
    for (int corner = 0; corner < 4; ++corner) {
        const float x = (corner & 1) ? box.max.x : box.min.x;
        const float z = (corner & 2) ? box.max.z : box.min.z;
        const Vec2 floor = toScreen({x, box.min.y, z}, position, inverse, lens, tanHalf);
        const Vec2 ceiling = toScreen({x, box.max.y, z}, position, inverse, lens, tanHalf);
        span.left = std::min(span.left, floor.x);
        span.right = std::max(span.right, floor.x);
        span.bottom = std::min(span.bottom, floor.y);
        span.top = std::max(span.top, ceiling.y);
    }
    return span;
}

Vec3 confineShift(const ViewBox& box, Vec3 position, const Quat& rotation, const ViewLens& lens) {
    const Vec3 right = groundAxis(rotation * Vec3::right());
    Vec3 ahead = groundAxis(rotation * Vec3::forward());
    // Looking straight down, the screen's up is the way ahead on the ground.
    if (ahead.sqrMagnitude() == 0) ahead = groundAxis(rotation * Vec3::up());
    if (right.sqrMagnitude() == 0 || ahead.sqrMagnitude() == 0) return {};

    // Moving ahead slides the room down the screen; then moving right slides it left. The
    // camera does not roll, so the second move leaves the first axis as it is.
    // The interface's bands at the top and the bottom hide what is under them, so the room
    // fits between them (with at least a tenth of the view left to it).
    const float top = 1 - 2 * std::clamp(lens.topInset, 0.0f, 0.5f);
    const float bottom = std::min(-1 + 2 * std::clamp(lens.bottomInset, 0.0f, 0.5f), top - 0.2f);
    const float along = axisFit(box, position, rotation, lens, 1, ahead).fit(bottom, top);
    const Vec3 fitted = position + ahead * along;
    const float across = axisFit(box, fitted, rotation, lens, 0, right).fit(-1, 1);
    Vec3 shift = ahead * along + right * across;
    shift.y = 0;
    return shift;
}

}  // namespace host::render
