// TryAgainButton: the lose screen's try-again button. Its click (the Button on the same
// object, bound when the button is created) calls TryAgainButtonTapped, which raises
// TryAgainButtonTappedEvent.
#pragma once

#include "framework/event.h"
#include "host/core/component.h"
#include "host/ui/click_binding.h"

namespace Orvane {

class TryAgainButton : public host::Component {
    HOST_COMPONENT(TryAgainButton)

    // Binds the click of the Button on the same object, if any.
    void awake() override;
    void TryAgainButtonTapped() { TryAgainButtonTappedEvent.raise(); }

    Event<> TryAgainButtonTappedEvent;

private:
    host::ui::ClickBinding click_;
};

}  // namespace Orvane
