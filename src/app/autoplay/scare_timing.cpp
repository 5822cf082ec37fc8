#include "app/autoplay/scare_timing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;

bool alwaysGreen(const Swing& s) {
    return s.green <= 0;
}

bool neverGreen(const Swing& s) {
    return !alwaysGreen(s) && (s.green > 1 || !(s.speed > 0));
}

}  // namespace

float swingValue(const Swing& s, double t) {
    // The game's own single-precision arithmetic, so a tap judged green here is green there.
    float phase = float(t - s.startTime) * s.speed - 1.5707964f;
    return (std::sin(phase) + 1) * 0.5f;
}

bool inGreen(const Swing& s, double t) {
    return swingValue(s, t) >= s.green;
}

double greenHalfWidth(const Swing& s) {
    if (alwaysGreen(s)) return std::numeric_limits<double>::infinity();
    if (neverGreen(s)) return 0;
    // value >= g  <=>  cos(phase) <= 1 - 2g, a stretch of phases centred on pi.
    double edge = std::acos(std::clamp(1.0 - 2.0 * s.green, -1.0, 1.0));
    return (kPi - edge) / s.speed;
}

std::optional<double> nextGreenMiddle(const Swing& s, double earliest) {
    if (alwaysGreen(s)) return earliest;
    if (neverGreen(s)) return std::nullopt;
    double period = kTwoPi / s.speed;
    // Middles (the tops of the swing) come at start + (k + 1/2) periods.
    double k = std::ceil((earliest - s.startTime) / period - 0.5);
    return s.startTime + (std::max(k, 0.0) + 0.5) * period;
}

std::optional<double> aimTap(const Swing& s, double now, double reaction, double slip) {
    auto middle = nextGreenMiddle(s, now + reaction);
    if (!middle) return std::nullopt;
    double halfWidth = greenHalfWidth(s);
    if (!std::isfinite(halfWidth)) return std::max(*middle, now);
    return std::max(*middle + slip * halfWidth, now);
}

}  // namespace app
