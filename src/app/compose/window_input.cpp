/*
 * Translates each window event into a trace entry and a call on the input service. Pointer
 * positions arrive in canvas units, are traced as such and are converted to screen pixels for the
 * game. The list of pressed pointers links the events: a press adds to it, a move is dropped
 * unless its pointer is there, and a release or a minimise takes pointers out.
 */
#include "app/compose/window_input.h"

#include <algorithm>

#include "app/headless/screen_point.h"
#include "host/input/input.h"
#include "host/render/render_model.h"
#include "host/sdk/social_sdk.h"

namespace app {

bool WindowInput::pressed(int pointerId) const {
    return std::find(pressed_.begin(), pressed_.end(), pointerId) != pressed_.end();
}

void WindowInput::setPressed(int pointerId, bool down) {
    // Erasing first keeps a pointer in the list at most once, even if two presses come without a
    // release between them.
    std::erase(pressed_, pointerId);
    if (down) pressed_.push_back(pointerId);
}

void WindowInput::handle(const frontend::InputEvent& e) {
    using T = frontend::InputEventType;
    auto at = nlohmann::json::array({e.canvas.x, e.canvas.y});
    auto& trace = engine_.trace();
    // Services are looked up for each event and may be absent; the trace is still written when
    // there is no input service.
    auto* in = engine_.services().find<host::input::Input>();
    // Back to the screen through the canvas the window mapped the event into.
    const auto* model = engine_.services().find<host::render::RenderModel>();
    host::Vec2 px =
        canvasToScreenPx(e.canvas, engine_.screenSize(),
                         model ? model->drawList().canvasSize : host::render::kReferenceCanvas);
    switch (e.type) {
        case T::PointerDown:
            setPressed(e.pointerId, true);
            trace.emit("input", {{"action", "press"}, {"at", at}, {"pointer", e.pointerId}});
            if (in) in->pointerPress(e.pointerId, px);
            break;
        case T::PointerMove:
            if (!pressed(e.pointerId)) break;  // hovering means nothing on a touch screen
            trace.emit("input", {{"action", "drag"}, {"at", at}, {"pointer", e.pointerId}});
            if (in) in->pointerMove(e.pointerId, px);
            break;
        case T::PointerUp:
            setPressed(e.pointerId, false);
            trace.emit("input", {{"action", "release"}, {"at", at}, {"pointer", e.pointerId}});
            if (in) in->pointerRelease(e.pointerId, px);
            break;
        case T::KeyDown:
            // A held key sends repeats; only the first press counts as going down.
            if (e.repeat) break;
            trace.emit("input", {{"action", "key_down"}, {"key", e.name}});
            if (in) in->inputDown(e.name);
            break;
        case T::KeyUp:
            trace.emit("input", {{"action", "key_up"}, {"key", e.name}});
            if (in) in->inputUp(e.name);
            break;
        case T::GamepadButtonDown:
            // The prefix keeps a gamepad button apart from a keyboard key of the same name: "a"
            // becomes "Gamepad:a".
            if (in) in->inputDown("Gamepad:" + e.name);
            break;
        case T::GamepadButtonUp:
            if (in) in->inputUp("Gamepad:" + e.name);
            break;
        case T::GamepadAxis:
            // An event carries one axis, so the other one's last value is kept in stick_ and both
            // are sent together. The vertical axis is negated because SDL counts down as positive:
            // lefty 0.5 is stored as y -0.5.
            if (e.name == "leftx") stick_.x = e.value;
            if (e.name == "lefty") stick_.y = -e.value;
            if (in && (e.name == "leftx" || e.name == "lefty")) in->setLeftStick(stick_);
            break;
        case T::Minimized:
        case T::Restored: {
            bool shown = e.type == T::Restored;
            trace.emit("input", {{"action", shown ? "restore" : "minimise"}});
            // A hidden game lets go of whatever was held, as a phone does.
            if (!shown) {
                // A finger still down after this has its moves ignored until it presses again.
                pressed_.clear();
                if (in) in->releaseAll();
            }
            if (auto* social = engine_.services().find<host::sdk::SocialSdk>())
                social->setGameShown(shown);
            break;
        }
        default:
            break;
    }
}

}  // namespace app
