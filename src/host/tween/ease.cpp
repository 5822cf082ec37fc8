/*
 * Computes eased progress by clamping the input and applying the polynomial or cosine formula that
 * the switch selects.
 */
#include "host/tween/ease.h"

#include <cmath>

#include "host/core/math.h"

namespace host::tween {

float evaluate(Ease ease, float t) {
    t = clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // The two parabolas meet at t = 0.5, where both give 0.5.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutSine:
            return 0.5f - 0.5f * std::cos(kPi * t);
        case Ease::OutBack: {
            constexpr float s = 1.70158f;
            float u = t - 1;
            // u runs from -1 to 0; at t = 0.5 the result is about 1.088.
            return 1 + u * u * ((s + 1) * u + s);
        }
    }
    return t;
}

}  // namespace host::tween
