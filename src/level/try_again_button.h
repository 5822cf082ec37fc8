// TryAgainButton: the lose screen's try-again button. Its click (the Button on the same
// object, bound when the button is created) calls TryAgainButtonTapped, which raises
// TryAgainButtonTappedEvent.
#pragma once

#include "framework/event.h"
#include "host/core/component.h"
#include "host/data/registry.h"
#include "host/ui/button.h"
#include "host/ui/click_binding.h"

namespace Orvane {

class TryAgainButton : public host::Component {
    HOST_COMPONENT(TryAgainButton)

    // Binds the click of the Button on the same object.
    void awake() override;
    void TryAgainButtonTapped() { TryAgainButtonTappedEvent.raise(); }

    Event<> TryAgainButtonTappedEvent;

    static void reflect(host::data::ClassBuilder<TryAgainButton>& b) {
        b.needs<host::ui::Button>();
    }

private:
    host::ui::ClickBinding click_;
};

}  // namespace Orvane
