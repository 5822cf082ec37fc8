/*
 * Turns draws from one engine into bounded values, so for a given seed the order of calls decides
 * every result.
 */
#include "host/core/random.h"

#include <cmath>

namespace host {

int Random::range(int min, int max) {
    if (max <= min) return min;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return min + static_cast<int>(engine_() % span);
}

float Random::range(float min, float max) {
    // 24 bits of the draw over [0, 1], both ends reachable.
    double u = static_cast<double>(engine_() >> 40) / static_cast<double>((1u << 24) - 1);
    return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

Vec2 Random::insideUnitCircle() {
    // The square root spreads points evenly by area: a draw of 0.25 gives radius 0.5, which
    // encloses a quarter of the circle.
    float r = std::sqrt(range(0.0f, 1.0f));
    float a = range(0.0f, 2.0f * kPi);
    return {r * std::cos(a), r * std::sin(a)};
}

}  // namespace host
