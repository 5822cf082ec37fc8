// SDL2 window with an OpenGL 3.3 core context, and the event pump.
// Supports: resizable portrait window that opens inside the usable area of its display,
// high-DPI (drawable size differs from window size), a window icon, vsync when the driver
// allows it, F11 fullscreen (desktop mode, granted by the window manager, or done by the
// window itself on a bare X server), 4x multisampling with a fallback to none, mouse and touch
// as pointers, keyboard, game controllers (opened as they connect), minimise/restore. Only the
// display the environment names (DISPLAY, WAYLAND_DISPLAY) is used: an unreachable one is an
// error, never an invisible window. Does not support: several windows, text input (IME),
// mouse wheel, relative mouse mode, joysticks without a controller mapping.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/frontend/canvas_mapping.h"
#include "app/frontend/input_event.h"
#include "app/frontend/window_options.h"

struct SDL_Window;

namespace app::frontend {

struct WindowConfig {
    std::string title = "Spookhide";
    // The window's class (X11) and app id (Wayland): the desktop entry's name, so the desktop
    // shows the entry's icon and name for the window.
    std::string appId = "org.spookhide.Spookhide";
    WindowSize size;
    // The size is a wish: made smaller to fit the screen, keeping its shape. Off: exactly.
    bool fitToScreen = true;
    bool multisample = true;
    bool vsync = true;
    bool fullscreen = false;
};

class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() { shutdown(); }

    // Opens the window and makes its GL context current. Returns false with error() set.
    [[nodiscard]] bool init(const WindowConfig& config);
    // Appends this frame's events to out. canvasSize places pointer positions in canvas units.
    // F11 is handled here (fullscreen toggle) and also reported.
    void pollEvents(host::Vec2 canvasSize, std::vector<InputEvent>& out);
    void swap();
    void shutdown();

    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    // RGBA8 pixels, rows top to bottom.
    void setIcon(std::span<const std::uint8_t> rgba, int width, int height);
    int width() const;  // window size in screen points (pointer coordinates)
    int height() const;
    int drawableWidth() const;  // pixels of the GL framebuffer
    int drawableHeight() const;
    int samples() const { return samples_; }  // 0 without multisampling
    bool vsync() const { return vsync_; }
    const std::string& error() const { return error_; }

private:
    // Once the window manager tells the frame's size, places the window again with it.
    void settlePlacement();

    SDL_Window* window_ = nullptr;
    WindowConfig config_;
    int placementPolls_ = 0;
    void* context_ = nullptr;
    int samples_ = 0;
    bool vsync_ = false;
    bool fullscreen_ = false;
    // Fullscreen done by moving and sizing the window (no window manager); the place to
    // return to.
    bool selfFullscreen_ = false;
    int restoreX_ = 0, restoreY_ = 0, restoreW_ = 0, restoreH_ = 0;
    bool sdlStarted_ = false;
    std::string error_;
};

}  // namespace app::frontend
