// The pause screen's plain buttons: PauseButton opens the pause screen and ClosePauseButton
// closes it; each turns the click of the Button on its own object into its event.
#pragma once

#include <functional>

#include "framework/event.h"
#include "host/core/component.h"

namespace host {
class GameObject;
}

namespace Orvane {

// Adds fn as a click listener of the Button on object, replacing the one whose id is in
// listener (0: none yet), so a second initialisation never makes a click count twice.
void ListenToButton(host::GameObject& object, int& listener, std::function<void()> fn);

class PauseButton : public host::Component {
    HOST_COMPONENT(PauseButton)

    PauseButton() = default;
    PauseButton(const PauseButton& o) : host::Component(o) {}

    // Listens to the Button on the same object (once, however often it is called); throws
    // when there is none.
    void InitializeValues();
    void ButtonPressed() { PauseButtonPressedEvent.raise(); }

    Event<> PauseButtonPressedEvent;

private:
    int listener_ = 0;
};

class ClosePauseButton : public host::Component {
    HOST_COMPONENT(ClosePauseButton)

    ClosePauseButton() = default;
    ClosePauseButton(const ClosePauseButton& o) : host::Component(o) {}

    // Listens to the Button on the same object (once, however often it is called); throws
    // when there is none.
    void InitializeValues();
    void ButtonPressed() { PressedEvent.raise(); }

    Event<> PressedEvent;

private:
    int listener_ = 0;
};

// Marks the pause screen's object.
class PauseScreen : public host::Component {
    HOST_COMPONENT(PauseScreen)
};

}  // namespace Orvane
