// WindowInput: the window's events on their way into the game. Pointers and keys go to the
// input path and are traced as "input" events; minimise and restore reach the social SDK's
// hide callback.
#pragma once

#include <vector>

#include "app/frontend/input_event.h"
#include "host/core/engine.h"

namespace app {

class WindowInput {
public:
    explicit WindowInput(host::Engine& engine) : engine_(engine) { pressed_.reserve(10); }
    void handle(const frontend::InputEvent& event);

private:
    bool pressed(int pointerId) const;
    void setPressed(int pointerId, bool down);

    host::Engine& engine_;
    // The pointers pressed now (the mouse, each finger): moves count only while pressed,
    // each pointer's on its own, so lifting one finger leaves the others' drags going.
    std::vector<int> pressed_;
    host::Vec2 stick_;  // gamepad left stick, y up
};

}  // namespace app
