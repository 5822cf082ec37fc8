/*
 * Plays the entrance of a screen from onEnable, so the effect runs again each time the component
 * is enabled: confetti first, if there is any, then a punch of the object's scale.
 */
#include "level/screen_animated_appearing.h"

#include "host/core/engine.h"
#include "host/tween/tween_service.h"

namespace Orvane {

void ScreenAnimatedAppearing::onEnable() {
    if (_confettiParticle) _confettiParticle->play();
    // The closing 1 is the elasticity. The tween takes this component as its owner, and
    // _unscaledTime decides whether it follows the game's time scale.
    engine()
        .services()
        .get<host::tween::TweenService>()
        .punchScale(transform(), _appearingPunch, _appearingDuration,
                    static_cast<float>(_appearingVibrato), 1)
        .setOwner(*this)
        .setUnscaled(_unscaledTime);
}

void ScreenAnimatedAppearing::reflect(host::data::ClassBuilder<ScreenAnimatedAppearing>& b) {
    b.field("_confettiParticle", &ScreenAnimatedAppearing::_confettiParticle)
        .field("_appearingDuration", &ScreenAnimatedAppearing::_appearingDuration)
        .field("_appearingPunch", &ScreenAnimatedAppearing::_appearingPunch)
        .field("_appearingVibrato", &ScreenAnimatedAppearing::_appearingVibrato)
        .range(0, 100)
        .field("_unscaledTime", &ScreenAnimatedAppearing::_unscaledTime);
}

}  // namespace Orvane
