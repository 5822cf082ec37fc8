#include "app/autoplay/sight_cones.h"

#include <algorithm>
#include <cmath>

namespace app {

bool inSight(const Watcher& w, host::Vec3 p, Caution c) {
    host::Vec3 d{p.x - w.position.x, 0, p.z - w.position.z};
    if (d.magnitude() > w.sightReach + c.metres) return false;
    // Standing on the person: nothing to measure an angle by, and seen either way.
    if (d.sqrMagnitude() < 1e-8f) return true;
    return host::Vec3::angle(w.forward, d) <= w.sightAngle * 0.5f + c.degrees;
}

bool inFeel(const Watcher& w, host::Vec3 p, Caution c) {
    return host::Vec3::distance(w.position, p) <= w.feelReach + c.metres;
}

float outsideBy(const Footprint& f, host::Vec3 p) {
    host::Vec2 d{p.x - f.centre.x, p.z - f.centre.z};
    return std::max(std::fabs(host::Vec2::dot(d, f.right)) - f.halfWidth,
                    std::fabs(host::Vec2::dot(d, f.forward)) - f.halfDepth);
}

bool inside(const Footprint& f, host::Vec3 p, float pad) {
    return outsideBy(f, p) <= pad;
}

bool watched(std::span<const Watcher> ws, host::Vec3 p, Caution c) {
    for (const Watcher& w : ws)
        if (inSight(w, p, c) || inFeel(w, p, c)) return true;
    return false;
}

std::optional<host::Vec2> safeHeading(host::Vec3 from, host::Vec2 want, std::span<const Watcher> ws,
                                      float step, Caution c, float maxTurn, KeepClear keep) {
    float length = want.magnitude();
    if (length < 1e-6f) return std::nullopt;
    host::Vec2 unit = want / length;
    auto blocked = [&](host::Vec3 p) {
        // Already within the pad (just out of a place, at its exit point): any step that
        // does not lead further in, so the way out stays open and the way back is closed.
        for (const Footprint& f : keep.footprints) {
            float by = outsideBy(f, p);
            if (by <= keep.pad && by < std::min(outsideBy(f, from), keep.pad) + 1e-4f) return true;
        }
        return false;
    };
    auto clear = [&](host::Vec2 h) {
        // The middle and the end of the step: a step may cut a sector's corner.
        for (float k : {0.5f, 1.0f}) {
            host::Vec3 p{from.x + h.x * step * k, from.y, from.z + h.y * step * k};
            if (watched(ws, p, c) || blocked(p)) return false;
        }
        return true;
    };
    constexpr float kTurnStep = 15;
    for (float turn = 0; turn <= maxTurn + 1e-3f; turn += kTurnStep) {
        for (float sign : {1.0f, -1.0f}) {
            // Positive turns go left (counter-clockwise seen from above).
            float a = sign * turn * host::kDeg2Rad;
            host::Vec2 h{unit.x * std::cos(a) - unit.y * std::sin(a),
                         unit.x * std::sin(a) + unit.y * std::cos(a)};
            if (clear(h)) return h;
            if (turn == 0) break;
        }
    }
    return std::nullopt;
}

}  // namespace app
