// PulsingScale: a gentle, endless swell of its object's scale (a prompt that asks to be
// tapped), on unscaled time so it keeps breathing while the game stands still.
#pragma once

#include "host/core/component.h"
#include "host/core/math.h"
#include "host/data/registry.h"

namespace Orvane {

class PulsingScale : public host::Component {
    HOST_COMPONENT(PulsingScale)

    void onEnable() override;
    void onDisable() override;
    void update() override;

    static void reflect(host::data::ClassBuilder<PulsingScale>& b) {
        b.field("_amount", &PulsingScale::_amount).field("_period", &PulsingScale::_period);
    }

    float _amount = 0.06f;  // share of the scale the swell adds at its top
    float _period = 1.2f;   // seconds of one swell

    // The scale factor at t seconds into the pulse: 1 at its start, 1 + amount at its top.
    static float FactorAt(double t, float amount, float period);

private:
    host::Vec3 rest_ = host::Vec3::one();
    double startedAt_ = 0;
};

}  // namespace Orvane
