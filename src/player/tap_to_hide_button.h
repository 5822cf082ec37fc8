// TapToHideButton: an optional button that hides the monster on a tap, with a pop of its
// scale and rotation when it appears. No rule of the shipped game shows it.
#pragma once

#include "framework/event.h"
#include "host/core/component.h"
#include "host/core/math.h"
#include "host/data/registry.h"
#include "host/ui/click_binding.h"

namespace Orvane {

class TapToHideButton : public host::Component {
    HOST_COMPONENT(TapToHideButton)

    // Binds TapToHideButtonTapped to the click of the Button on the same object, if any.
    void awake() override;
    void TapToHideButtonTapped() {
        if (TapToHideEvent.hasSubscribers()) TapToHideEvent.raise();
    }
    // Punches the scale (10 vibrations, elasticity 1) and the rotation (10, elasticity 0).
    void Appear();

    static void reflect(host::data::ClassBuilder<TapToHideButton>& b);

    Event<> TapToHideEvent;
    host::Vec3 _scalePunch{};     // level data
    float _scaleDuration = 0;     // level data, seconds
    host::Vec3 _rotationPunch{};  // level data, degrees
    float _rotationDuration = 0;  // level data, seconds

private:
    host::ui::ClickBinding click_;
};

}  // namespace Orvane
