// Key bindings: which keys and gamepad buttons stand for each player action. Inputs are named
// by SDL key names ("Space", "Escape", "W", "Left", "Return") and, for gamepad buttons, by
// "Gamepad:" and the SDL controller button name ("Gamepad:a", "Gamepad:start", "Gamepad:dpup").
// Names compare without regard to case.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace host::input {

enum class Action { MoveUp, MoveDown, MoveLeft, MoveRight, Click, Pause };
inline constexpr int kActionCount = 6;

// The name used in the settings file ("MoveUp", ..., "Action", "Pause").
const char* actionName(Action a);

struct KeyBindings {
    std::array<std::vector<std::string>, kActionCount> inputs;
    // Gamepad stick deflection (0..1) below which the stick counts as centred.
    float stickDeadZone = 0.2f;

    static KeyBindings defaults();
    // Parses a settings document; throws std::runtime_error naming the bad entry. Actions the
    // document leaves out keep their defaults.
    static KeyBindings parse(std::string_view json);

    const std::vector<std::string>& of(Action a) const { return inputs[static_cast<int>(a)]; }
    bool bound(Action a, std::string_view inputName) const;
};

struct LoadedBindings {
    KeyBindings bindings;
    // Empty when the file was read (or is absent); otherwise what is wrong, naming the file.
    std::string error;
    bool fileFound = false;
};

// Reads the settings file at path. A missing file gives the defaults quietly; a bad one gives
// the defaults, an error line in the log and the message in `error`.
[[nodiscard]] LoadedBindings loadBindings(const std::string& path);

}  // namespace host::input
