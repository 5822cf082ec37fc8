// The browser's keys under the desktop's key names ("W", "Space", "Return", "Left", "F3"),
// so key bindings, input scripts and the trace read the same in both front ends.
#pragma once

#include <string>
#include <string_view>

namespace app::frontend {

// The name of a KeyboardEvent's key ("w", " ", "ArrowLeft", "Shift") and code ("KeyW",
// "ShiftLeft"); empty for keys the game has no name for (dead keys, "Unidentified").
[[nodiscard]] std::string domKeyName(std::string_view key, std::string_view code);

// Whether name (any case) is one domKeyName gives, or "Gamepad:" and a gamepad button.
[[nodiscard]] bool isKnownKeyName(std::string_view name);

}  // namespace app::frontend
