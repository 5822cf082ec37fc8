// The pause screen's plain buttons: PauseButton opens the pause screen and ClosePauseButton
// closes it; each turns the click of the Button on its own object into its event.
#pragma once

#include "framework/event.h"
#include "host/core/component.h"
#include "host/ui/click_binding.h"

namespace Orvane {

class PauseButton : public host::Component {
    HOST_COMPONENT(PauseButton)

    // Binds ButtonPressed to the Button on the same object (once, however often it is
    // called); throws when there is none.
    void InitializeValues();
    void ButtonPressed() { PauseButtonPressedEvent.raise(); }

    Event<> PauseButtonPressedEvent;

private:
    host::ui::ClickBinding click_;
};

class ClosePauseButton : public host::Component {
    HOST_COMPONENT(ClosePauseButton)

    // Binds ButtonPressed to the Button on the same object (once, however often it is
    // called); throws when there is none.
    void InitializeValues();
    void ButtonPressed() { PressedEvent.raise(); }

    Event<> PressedEvent;

private:
    host::ui::ClickBinding click_;
};

// Marks the pause screen's object.
class PauseScreen : public host::Component {
    HOST_COMPONENT(PauseScreen)
};

}  // namespace Orvane
