// SDL2 window with an OpenGL 3.3 core context, and the event pump.
// Supports: resizable portrait window, high-DPI (drawable size differs from window size),
// vsync when the driver allows it, F11 fullscreen (desktop mode), 4x multisampling with a
// fallback to none, mouse and touch as pointers, keyboard, game controllers (opened as they
// connect), minimise/restore. Does not support: several windows, text input (IME), mouse
// wheel, relative mouse mode, joysticks without a controller mapping.
#pragma once

#include <string>
#include <vector>

#include "app/frontend/canvas_mapping.h"
#include "app/frontend/input_event.h"
#include "app/frontend/window_options.h"

struct SDL_Window;

namespace app::frontend {

struct WindowConfig {
    std::string title = "Spookhide";
    WindowSize size;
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
    int width() const;  // window size in screen points (pointer coordinates)
    int height() const;
    int drawableWidth() const;  // pixels of the GL framebuffer
    int drawableHeight() const;
    int samples() const { return samples_; }  // 0 without multisampling
    bool vsync() const { return vsync_; }
    const std::string& error() const { return error_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int samples_ = 0;
    bool vsync_ = false;
    bool fullscreen_ = false;
    bool sdlStarted_ = false;
    std::string error_;
};

}  // namespace app::frontend
