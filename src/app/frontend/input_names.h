// The names the window gives its keys and gamepad buttons, so input that does not come from
// the window (an input script) can be checked against them. On the desktop SDL's name tables
// (no SDL start-up needed), in the browser the names its keyboard gives (key_names).
#pragma once

#include <string_view>

namespace app::frontend {

// An SDL key name ("Space", "Escape", "W", "F6", "Left"; any case), or "Gamepad:" and an SDL
// controller button name ("Gamepad:a", "Gamepad:start").
[[nodiscard]] bool isInputName(std::string_view name);

}  // namespace app::frontend
