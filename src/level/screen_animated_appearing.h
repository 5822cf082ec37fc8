// ScreenAnimatedAppearing: a screen that pops in (and bursts confetti, if it has some) each
// time it is shown. A screen that opens over a paused game pops on unscaled time.
#pragma once

#include "host/core/component.h"
#include "host/core/math.h"
#include "host/data/registry.h"
#include "host/render/particle_system.h"

namespace Orvane {

class ScreenAnimatedAppearing : public host::Component {
    HOST_COMPONENT(ScreenAnimatedAppearing)

    void onEnable() override;

    static void reflect(host::data::ClassBuilder<ScreenAnimatedAppearing>& b);

    host::Ref<host::render::ParticleSystem> _confettiParticle;  // may be empty
    float _appearingDuration = 0.3f;                            // seconds
    host::Vec3 _appearingPunch{0.7f, 0.7f, 0.7f};
    int _appearingVibrato = 5;
    bool _unscaledTime = false;  // the pause screen opens at time scale 0
};

}  // namespace Orvane
