/*
 * Turns an input event type into a fixed lower-case name through a single switch.
 */
#include "app/frontend/input_event.h"

namespace app::frontend {

// The result points to a string literal, so it stays valid for the whole run and the caller must
// not free it.
const char* toString(InputEventType type) {
    switch (type) {
        case InputEventType::PointerDown:
            return "pointer_down";
        case InputEventType::PointerMove:
            return "pointer_move";
        case InputEventType::PointerUp:
            return "pointer_up";
        case InputEventType::KeyDown:
            return "key_down";
        case InputEventType::KeyUp:
            return "key_up";
        case InputEventType::GamepadButtonDown:
            return "gamepad_button_down";
        case InputEventType::GamepadButtonUp:
            return "gamepad_button_up";
        case InputEventType::GamepadAxis:
            return "gamepad_axis";
        case InputEventType::GamepadAdded:
            return "gamepad_added";
        case InputEventType::GamepadRemoved:
            return "gamepad_removed";
        case InputEventType::Minimized:
            return "minimized";
        case InputEventType::Restored:
            return "restored";
        case InputEventType::Resized:
            return "resized";
        case InputEventType::Quit:
            return "quit";
    }
    // Reached only by a value outside the enumerators. The switch has no default case, so
    // compilers that check enum switches can point out a newly added type without a name.
    return "unknown";
}

}  // namespace app::frontend
