// NextLevelButton: the win screen's next-level button. Its click (the Button on the same
// object, bound when the button is created) calls NextLevelButtonPressed, which raises
// NextLevelButtonEvent.
#pragma once

#include "framework/event.h"
#include "host/core/component.h"
#include "host/data/registry.h"
#include "host/ui/button.h"
#include "host/ui/click_binding.h"

namespace Orvane {

class NextLevelButton : public host::Component {
    HOST_COMPONENT(NextLevelButton)

    // Binds the click of the Button on the same object.
    void awake() override;
    void NextLevelButtonPressed() { NextLevelButtonEvent.raise(); }

    Event<> NextLevelButtonEvent;

    static void reflect(host::data::ClassBuilder<NextLevelButton>& b) {
        b.needs<host::ui::Button>();
    }

private:
    host::ui::ClickBinding click_;
};

}  // namespace Orvane
