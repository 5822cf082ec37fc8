// Where the window opens: inside the usable area of its display (the desktop less its panels),
// with its frame (title bar and borders, added by a window manager) inside that area too.
// Pure, so it is tested without a display.
#pragma once

#include "app/frontend/window_options.h"

namespace app::frontend {

struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ScreenRect&) const = default;
};

// The frame's thickness on each side, in screen points.
struct WindowFrame {
    int top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const WindowFrame&) const = default;
};

// Before the window manager says (it only does once the window is shown): room for a title
// bar.
inline constexpr WindowFrame kGuessedFrame{40, 0, 0, 0};

// The window's client area for the wanted size. shrink: a default size, made smaller to fit,
// keeping its shape (portrait stays portrait); otherwise the wanted size is kept as asked.
// Either way the window is centred in the area and its frame never starts above or left of it.
[[nodiscard]] ScreenRect placeWindow(WindowSize wanted, ScreenRect usable, WindowFrame frame,
                                     bool shrink);

}  // namespace app::frontend
