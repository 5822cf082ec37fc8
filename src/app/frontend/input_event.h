// The window's events as plain data, free of SDL types, for the input mapping layer and tests.
#pragma once

#include <string>

#include "host/core/math.h"

namespace app::frontend {

enum class InputEventType {
    PointerDown,
    PointerMove,
    PointerUp,
    KeyDown,
    KeyUp,
    GamepadButtonDown,
    GamepadButtonUp,
    GamepadAxis,
    GamepadAdded,
    GamepadRemoved,
    Minimized,
    Restored,
    Resized,
    Quit,
};

struct InputEvent {
    InputEventType type = InputEventType::Quit;
    // Pointers: mouse is id 0 (buttons 1 left, 2 middle, 3 right); touch fingers are 100 + n.
    int pointerId = 0;
    int button = 0;
    host::Vec2 canvas;  // canvas units, (0, 0) bottom left, like DrawList.ui
    // Keys: SDL key names ("Space", "Escape", "W", "Left"). Gamepad: button or axis names
    // ("a", "start", "dpup", "leftx").
    std::string name;
    bool repeat = false;  // key held down
    float value = 0;      // gamepad axis, -1 to 1
    int device = 0;       // gamepad instance id
    int width = 0;        // Resized: new window size in screen points
    int height = 0;
};

const char* toString(InputEventType type);

}  // namespace app::frontend
