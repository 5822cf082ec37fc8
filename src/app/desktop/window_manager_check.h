// Whether a window manager looks after the window. Fullscreen on X11 is a request to the
// window manager (EWMH); without one (a bare X server, a kiosk) nobody grants it, so the
// window goes fullscreen by moving and sizing itself instead.
#pragma once

struct SDL_Window;

namespace app::frontend {

// True unless the window is on an X11 display without an EWMH window manager
// (_NET_SUPPORTING_WM_CHECK on the root window). Other video drivers count as managed.
[[nodiscard]] bool windowManagerRunning(SDL_Window* window);

}  // namespace app::frontend
