// NextLevelButton: the win screen's next-level button. Its click (the Button on the same
// object, bound when the button is created) calls NextLevelButtonPressed, which raises
// NextLevelButtonEvent.
#pragma once

#include "framework/event.h"
#include "host/core/component.h"
#include "host/ui/click_binding.h"

namespace Orvane {

class NextLevelButton : public host::Component {
    HOST_COMPONENT(NextLevelButton)

    // Binds the click of the Button on the same object, if any.
    void awake() override;
    void NextLevelButtonPressed() { NextLevelButtonEvent.raise(); }

    Event<> NextLevelButtonEvent;

private:
    host::ui::ClickBinding click_;
};

}  // namespace Orvane
