// Parses window-related command-line values; pure so bad input gets a clear message, never a crash.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app::frontend {

struct WindowSize {
    int width = 540;
    int height = 960;
};

struct WindowSizeParse {
    std::optional<WindowSize> size;
    std::string error;  // set when size is empty
};

// "540x960" (also "540X960"): both sides whole numbers from 64 to 16384 pixels.
[[nodiscard]] WindowSizeParse parseWindowSize(std::string_view text);

}  // namespace app::frontend
