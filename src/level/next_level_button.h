// NextLevelButton: the win screen's next-level button; the scene binds its click to
// NextLevelButtonPressed, which raises NextLevelButtonEvent.
#pragma once

#include "framework/event.h"
#include "host/core/component.h"

namespace Orvane {

class NextLevelButton : public host::Component {
    HOST_COMPONENT(NextLevelButton)

    NextLevelButton() = default;
    // A copy keeps no subscribers.
    NextLevelButton(const NextLevelButton& o) : host::Component(o) {}

    // Binds NextLevelButtonPressed to the click of the Button on the same object, if any
    // (the scene's binding of the click).
    void awake() override;
    void NextLevelButtonPressed() { NextLevelButtonEvent.raise(); }

    Event<> NextLevelButtonEvent;
};

}  // namespace Orvane
