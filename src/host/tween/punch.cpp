#include "host/tween/punch.h"

#include <algorithm>
#include <cmath>

namespace host::tween {

Vec3 punchOffset(const PunchShape& shape, float t) {
    if (t <= 0 || t >= 1) return Vec3::zero();
    float vibrato = std::max(1.0f, shape.vibrato);
    float wave = std::sin(2 * kPi * vibrato * t);
    // Swings to the far side are scaled by the elasticity; 0 never passes the start.
    if (wave < 0) wave *= clamp01(shape.elasticity);
    return shape.punch * (wave * (1 - t));
}

}  // namespace host::tween
