// Easing curves for tweens: map linear progress 0..1 to eased progress (0 at 0, 1 at 1).
#pragma once

namespace host::tween {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutSine, OutBack };

// Eased progress for linear progress t, which is clamped to 0..1. OutBack overshoots past 1.
float evaluate(Ease ease, float t);

}  // namespace host::tween
