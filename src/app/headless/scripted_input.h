// ScriptedInput: plays an input script through the game's real input path, as a player's
// hands would: stick axes, taps at a named object's screen position, canvas presses, keys,
// and minimise/restore. Every action is also traced as an "input" event so a test can see
// what arrived.
#pragma once

#include <set>
#include <string>

#include "app/headless/input_script.h"
#include "host/core/engine.h"

namespace host::input {
class Input;
}

namespace app {

class ScriptedInput final : public ScriptTarget {
public:
    explicit ScriptedInput(host::Engine& engine) : engine_(engine) {}

    void stick(host::Vec2 axes) override;
    // Throws ScriptError when no active interface object has that name.
    void tap(const std::string& objectName, int line) override;
    void press(host::Vec2 canvasPos) override;
    void release(host::Vec2 canvasPos) override;
    void key(const std::string& name, bool down) override;
    void minimise(bool hidden) override;

private:
    host::input::Input* input() const;

    host::Engine& engine_;
    bool down_ = false;  // a press not yet released
};

}  // namespace app
