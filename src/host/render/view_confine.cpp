#include "host/render/view_confine.h"

#include <algorithm>
#include <cmath>

namespace host::render {

namespace {

// Nearer than this the perspective divide would blow up; such points are off screen anyway.
constexpr float kMinDepth = 1e-3f;
// How far the search for a fitting move reaches, metres.
constexpr float kMaxShift = 1e4f;

Vec2 toScreen(Vec3 world, Vec3 position, const Quat& inverse, const ViewLens& lens) {
    const Vec3 local = inverse * (world - position);
    const float halfH = lens.orthographic ? lens.orthographicSize
                                          : std::tan(lens.fieldOfViewDeg * kDeg2Rad * 0.5f) *
                                                std::max(local.z, kMinDepth);
    const float halfW = halfH * lens.aspect;
    if (!(std::fabs(halfH) > 1e-9f) || !(std::fabs(halfW) > 1e-9f)) return {};
    return {local.x / halfW, local.y / halfH};
}

Vec3 groundAxis(Vec3 v) {
    v.y = 0;
    return v.sqrMagnitude() > 1e-8f ? v.normalized() : Vec3{};
}

// The s where a falling f(s) reaches goal, searched outward from 0 and then halved.
template <class F>
float solveFalling(F f, float goal) {
    const float dir = f(0) > goal ? 1.0f : -1.0f;
    float near = 0, far = dir;
    while ((f(far) - goal) * dir > 0) {
        near = far;
        far *= 2;
        if (std::fabs(far) > kMaxShift) return near;
    }
    for (int i = 0; i < 48; ++i) {
        const float mid = (near + far) * 0.5f;
        ((f(mid) - goal) * dir > 0 ? near : far) = mid;
    }
    return (near + far) * 0.5f;
}

// One screen axis: lowEdge(s) and highEdge(s) are the box's edges on it with the camera moved
// s metres; both fall as s grows. Moves as little as makes the box cover -1..1; a box that
// cannot cover it is centred.
template <class Low, class High>
float fitAxis(Low lowEdge, High highEdge) {
    const float low = lowEdge(0), high = highEdge(0);
    if (low <= -1 && high >= 1) return 0;
    if (low > -1) {
        const float s = solveFalling(lowEdge, -1);
        if (highEdge(s) >= 1) return s;
    } else {
        const float s = solveFalling(highEdge, 1);
        if (lowEdge(s) <= -1) return s;
    }
    return solveFalling([&](float s) { return (lowEdge(s) + highEdge(s)) * 0.5f; }, 0);
}

}  // namespace

ScreenSpan boxOnScreen(const ViewBox& box, Vec3 position, const Quat& rotation,
                       const ViewLens& lens) {
    const Quat inverse = rotation.inverse();
    ScreenSpan span{1e30f, -1e30f, 1e30f, -1e30f};
    for (int corner = 0; corner < 4; ++corner) {
        const float x = (corner & 1) ? box.max.x : box.min.x;
        const float z = (corner & 2) ? box.max.z : box.min.z;
        const Vec2 floor = toScreen({x, box.min.y, z}, position, inverse, lens);
        const Vec2 ceiling = toScreen({x, box.max.y, z}, position, inverse, lens);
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
    const auto spanAt = [&](Vec3 p) { return boxOnScreen(box, p, rotation, lens); };
    const float along = fitAxis([&](float s) { return spanAt(position + ahead * s).bottom; },
                                [&](float s) { return spanAt(position + ahead * s).top; });
    const Vec3 fitted = position + ahead * along;
    const float across = fitAxis([&](float s) { return spanAt(fitted + right * s).left; },
                                 [&](float s) { return spanAt(fitted + right * s).right; });
    Vec3 shift = ahead * along + right * across;
    shift.y = 0;
    return shift;
}

}  // namespace host::render
