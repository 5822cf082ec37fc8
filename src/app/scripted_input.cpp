/*
 * Reports each step of an input script as one "input" record on the engine's trace, named by its
 * action and carrying that step's arguments. The tap step also needs the running scene, and the
 * minimise step also informs a service.
 */
#include "app/scripted_input.h"

#include "host/core/game_object.h"
#include "host/sdk/social_sdk.h"

namespace app {

namespace {
nlohmann::json point(host::Vec2 p) {
    return nlohmann::json::array({p.x, p.y});
}
}  // namespace

void ScriptedInput::stick(host::Vec2 axes) {
    engine_.trace().emit("input", {{"action", "stick"}, {"axes", point(axes)}});
}

// The lookup comes before the emit, so a tap with no target throws and leaves no record in the
// trace. The line number serves only the error's text.
void ScriptedInput::tap(const std::string& objectName, int line) {
    host::GameObject* target = engine_.scene().find(objectName);
    if (!target)
        throw ScriptError("input script line " + std::to_string(line) +
                          ": no active object named '" + objectName + "' to tap");
    engine_.trace().emit("input", {{"action", "tap"}, {"object", objectName}});
}

void ScriptedInput::press(host::Vec2 canvasPos) {
    engine_.trace().emit("input", {{"action", "press"}, {"at", point(canvasPos)}});
}

void ScriptedInput::release(host::Vec2 canvasPos) {
    engine_.trace().emit("input", {{"action", "release"}, {"at", point(canvasPos)}});
}

void ScriptedInput::key(const std::string& name, bool down) {
    engine_.trace().emit("input", {{"action", down ? "key_down" : "key_up"}, {"key", name}});
}

void ScriptedInput::minimise(bool hidden) {
    // The record goes out whether or not the engine has a social service. The flag is turned round
    // for the service: hidden true gives setGameShown(false).
    engine_.trace().emit("input", {{"action", hidden ? "minimise" : "restore"}});
    if (auto* social = engine_.services().find<host::sdk::SocialSdk>())
        social->setGameShown(!hidden);
}

}  // namespace app
