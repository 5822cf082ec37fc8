// Random: the one seedable random source of a run.
#pragma once

#include <cstdint>
#include <random>

#include "host/core/math.h"

namespace host {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }
    // Integer in [min, max); min when the range is empty.
    int range(int min, int max);
    // Float in [min, max], both bounds included.
    float range(float min, float max);
    float value() { return range(0.0f, 1.0f); }
    // Uniform point inside the unit circle.
    Vec2 insideUnitCircle();

private:
    std::mt19937_64 engine_;
};

}  // namespace host
