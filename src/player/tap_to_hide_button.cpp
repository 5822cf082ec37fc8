/*
 * Forwards clicks of the button on its own object to TapToHideButtonTapped(), and plays a punch of
 * scale and rotation on request.
 */
#include "player/tap_to_hide_button.h"

#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "host/tween/tween_service.h"
#include "host/ui/button.h"

namespace Orvane {

void TapToHideButton::awake() {
    // Without a button nothing is bound and clicks go unheard; reflect() declares that the
    // component needs one.
    if (auto* button = getComponent<host::ui::Button>())
        click_.bind(*button, [this] { TapToHideButtonTapped(); });
}

void TapToHideButton::Appear() {
    auto& tweens = engine().services().get<host::tween::TweenService>();
    // Both punches start together on the same transform, each with its own strength and duration.
    tweens.punchScale(transform(), _scalePunch, _scaleDuration, 10, 1);
    tweens.punchRotation(transform(), _rotationPunch, _rotationDuration, 10, 0);
}

void TapToHideButton::reflect(host::data::ClassBuilder<TapToHideButton>& b) {
    b.needs<host::ui::Button>();
    b.field("_scalePunch", &TapToHideButton::_scalePunch)
        .field("_scaleDuration", &TapToHideButton::_scaleDuration)
        .field("_rotationPunch", &TapToHideButton::_rotationPunch)
        .field("_rotationDuration", &TapToHideButton::_rotationDuration);
}

}  // namespace Orvane
