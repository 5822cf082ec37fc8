/*
 * Scales the resting size, captured on enable, by a cosine wave of the unscaled time since then.
 * Disabling restores that size, so the next enable does not capture a swollen one.
 */
#include "level/pulsing_scale.h"

#include <cmath>

#include "host/core/engine.h"
#include "host/core/transform.h"

namespace Orvane {

float PulsingScale::FactorAt(double t, float amount, float period) {
    // A period of zero or less means no pulse and avoids dividing by zero.
    if (period <= 0) return 1;
    const double phase = std::fmod(t, double(period)) / period;
    // With amount 0.06 and period 1.2, t = 0.3 gives phase 0.25 and factor 1.03, and t = 0.6 gives
    // the top, 1.06.
    return 1 + amount * float(0.5 - 0.5 * std::cos(phase * 2 * host::kPi));
}

void PulsingScale::onEnable() {
    rest_ = transform().localScale();
    startedAt_ = engine().time().unscaledTime;
}

void PulsingScale::onDisable() {
    transform().setLocalScale(rest_);
}

void PulsingScale::update() {
    const float f = FactorAt(engine().time().unscaledTime - startedAt_, _amount, _period);
    transform().setLocalScale(rest_ * f);
}

}  // namespace Orvane
