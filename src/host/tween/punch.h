// The punch curve: an impulse toward the punch vector that swings back and forth around the
// start value with linearly shrinking amplitude, ending exactly at the start.
#pragma once

#include "host/core/math.h"

namespace host::tween {

struct PunchShape {
    Vec3 punch;            // the first swing's target offset, in the punched property's units
    float vibrato = 10;    // full oscillations over the tween; below 1 counts as 1
    float elasticity = 1;  // 0..1: how far swings go past the start on the opposite side
};

// Offset from the start value at progress t (0..1). Exactly zero at t = 0 and t >= 1.
Vec3 punchOffset(const PunchShape& shape, float t);

}  // namespace host::tween
