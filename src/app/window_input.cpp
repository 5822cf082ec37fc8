/*
 * Records window input in the engine's trace, one "input" entry for each event it keeps, and tells
 * the social SDK when the game is hidden or shown again. The pointer flag carries over from one
 * event to the next.
 */
#include "app/window_input.h"

#include "host/sdk/social_sdk.h"

namespace app {

void WindowInput::handle(const frontend::InputEvent& e) {
    using T = frontend::InputEventType;
    auto at = nlohmann::json::array({e.canvas.x, e.canvas.y});
    auto& trace = engine_.trace();
    switch (e.type) {
        case T::PointerDown:
            pointerDown_ = true;
            trace.emit("input", {{"action", "press"}, {"at", at}, {"pointer", e.pointerId}});
            break;
        case T::PointerMove:
            // Movement counts as a drag only between a press and a release, so plain hovering
            // leaves no trace entries.
            if (pointerDown_)
                trace.emit("input", {{"action", "drag"}, {"at", at}, {"pointer", e.pointerId}});
            break;
        case T::PointerUp:
            pointerDown_ = false;
            trace.emit("input", {{"action", "release"}, {"at", at}, {"pointer", e.pointerId}});
            break;
        case T::KeyDown:
            // Auto-repeat is dropped: holding a key gives one key_down and, when let go, one
            // key_up.
            if (!e.repeat) trace.emit("input", {{"action", "key_down"}, {"key", e.name}});
            break;
        case T::KeyUp:
            trace.emit("input", {{"action", "key_up"}, {"key", e.name}});
            break;
        case T::Minimized:
        case T::Restored: {
            bool shown = e.type == T::Restored;
            trace.emit("input", {{"action", shown ? "restore" : "minimise"}});
            // The SDK is optional; without it the trace entry is still written.
            if (auto* social = engine_.services().find<host::sdk::SocialSdk>())
                social->setGameShown(shown);
            break;
        }
        default:
            break;
    }
}

}  // namespace app
