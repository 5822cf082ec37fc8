/*
 * Turns script actions into calls on the engine's input service, with pointer actions using
 * pointer 0, while minimising goes to the social SDK service instead. Each action looks its
 * service up afresh and skips the call when none is registered, yet its trace event has already
 * been emitted by then. Positions are converted to screen pixels with y down before they reach the
 * input service.
 */
#include "app/headless/scripted_input.h"

#include "app/headless/screen_point.h"
#include "host/core/game_object.h"
#include "host/core/json_text.h"
#include "host/input/input.h"
#include "host/sdk/social_sdk.h"
#include "host/ui/canvas.h"
#include "host/ui/rect_transform.h"

namespace app {

namespace {

nlohmann::json point(host::Vec2 p) {
    return nlohmann::json::array({p.x, p.y});
}

// The script's pointer: one finger, as a player taps with.
constexpr int kScriptPointer = 0;

}  // namespace

host::input::Input* ScriptedInput::input() const {
    return engine_.services().find<host::input::Input>();
}

void ScriptedInput::stick(host::Vec2 axes) {
    engine_.trace().emit("input", {{"action", "stick"}, {"axes", point(axes)}});
    if (auto* in = input()) in->setLeftStick(axes);
}

void ScriptedInput::tap(const std::string& objectName, int) {
    host::GameObject* target = engine_.scene().find(objectName);
    auto* rect = target ? target->getComponent<host::ui::RectTransform>() : nullptr;
    host::ui::Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
    // Tested before the trace event goes out, so a tap that fails leaves no input event behind.
    if (!canvas)
        throw ScriptError("no active interface object named " + host::json::quoteText(objectName) +
                          " to tap");
    // The centre of its rectangle, from its canvas's units to screen pixels.
    host::Vec2 centre = rect->worldRect().center();
    float s = canvas->scaleFactor();
    // Scales from canvas units, then flips y because screen pixels count down from the top: with
    // scale 0.5 and a screen 960 high, a centre at (540, 300) lands on (270, 810).
    host::Vec2 px{centre.x * s, engine_.screenSize().y - centre.y * s};
    engine_.trace().emit("input", {{"action", "tap"}, {"object", objectName}, {"at", point(px)}});
    if (auto* in = input()) {
        in->pointerPress(kScriptPointer, px);
        in->pointerRelease(kScriptPointer, px);
    }
}

void ScriptedInput::press(host::Vec2 canvasPos) {
    // The event records canvas units as the script gave them, whereas the tap event holds screen
    // pixels.
    engine_.trace().emit("input", {{"action", "press"}, {"at", point(canvasPos)}});
    host::Vec2 px = canvasToScreenPx(canvasPos, engine_.screenSize());
    if (auto* in = input()) in->pointerPress(kScriptPointer, px);
    down_ = true;
}

void ScriptedInput::release(host::Vec2 canvasPos) {
    engine_.trace().emit("input", {{"action", "release"}, {"at", point(canvasPos)}});
    host::Vec2 px = canvasToScreenPx(canvasPos, engine_.screenSize());
    if (auto* in = input()) {
        // Released somewhere else than pressed: the finger slid there (a drag).
        if (down_) in->pointerMove(kScriptPointer, px);
        in->pointerRelease(kScriptPointer, px);
    }
    // Cleared even when no input service took the release, so a later release without a press
    // sends no move.
    down_ = false;
}

void ScriptedInput::key(const std::string& name, bool down) {
    engine_.trace().emit("input", {{"action", down ? "key_down" : "key_up"}, {"key", name}});
    if (auto* in = input()) {
        if (down)
            in->inputDown(name);
        else
            in->inputUp(name);
    }
}

void ScriptedInput::minimise(bool hidden) {
    engine_.trace().emit("input", {{"action", hidden ? "minimise" : "restore"}});
    if (auto* social = engine_.services().find<host::sdk::SocialSdk>())
        social->setGameShown(!hidden);
}

}  // namespace app
