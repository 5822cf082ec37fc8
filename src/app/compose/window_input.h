// WindowInput: the window's events on their way into the game. Pointers and keys go to the
// input path and are traced as "input" events; minimise and restore reach the social SDK's
// hide callback.
#pragma once

#include "app/frontend/input_event.h"
#include "host/core/engine.h"

namespace app {

class WindowInput {
public:
    explicit WindowInput(host::Engine& engine) : engine_(engine) {}
    void handle(const frontend::InputEvent& event);

private:
    host::Engine& engine_;
    bool pointerDown_ = false;  // moves count only while pressed
    host::Vec2 stick_;          // gamepad left stick, y up
};

}  // namespace app
