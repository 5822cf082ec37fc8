/*
 * Opens an SDL window with an OpenGL context, keeps it placed on its display and turns SDL events
 * into the program's input events. Opening runs in a fixed order: driver choice, SDL start, GL
 * attributes, window and context, placement, and only then showing. Each event poll first tries to
 * finish the placement, then drains SDL's queue and maps pointer positions from window to canvas
 * units. Fullscreen goes through SDL, or is done by resizing the window when no window manager
 * runs. Closing undoes what was opened and can be repeated.
 */
#include "app/desktop/window.h"

#include <SDL.h>

#include <cstdlib>

#include "app/desktop/window_manager_check.h"
#include "app/desktop/window_placement.h"

namespace app::frontend {

namespace {

// The mouse is pointer 0; finger ids start here so that they stay apart from it.
constexpr int kTouchIdBase = 100;

// A variable that is set but empty counts as unset.
bool set(const char* variable) {
    const char* v = std::getenv(variable);
    return v && *v;
}

// SDL would fall back to an invisible off-screen window when the display cannot be reached;
// unless the player picked a driver (SDL_VIDEODRIVER), only the displays the environment
// names are tried. Returns an error text, or empty when a driver list was chosen.
std::string chooseVideoDrivers() {
    if (set("SDL_VIDEODRIVER")) return {};
    std::string drivers;
    if (set("DISPLAY")) drivers = "x11";
    // With both displays set the list is "x11,wayland", which SDL tries in that order.
    if (set("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    if (drivers.empty())
        return "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
               "run with --headless or --demo to play without a window";
    // SDL reads the hint when its video subsystem starts, so this has to come before
    // SDL_InitSubSystem.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    return {};
}

// Lists the variables in force for the error text, such as "DISPLAY=:0, SDL_VIDEODRIVER=x11".
std::string displayName() {
    std::string names;
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (set(v)) names += std::string(names.empty() ? "" : ", ") + v + "=" + std::getenv(v);
    return names;
}

SDL_Window* createWindow(const WindowConfig& c, bool multisample) {
    // SDL applies these attributes when it creates the window, so changing the sample count takes
    // a new window, not just a new context.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 4 : 0);
    // Hidden until it has its place on the screen.
    Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (c.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    return SDL_CreateWindow(c.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            c.size.width, c.size.height, flags);
}

// Polls of the event pump during which the window manager may still report the frame.
constexpr int kPlacementPolls = 120;

void placeOnItsDisplay(SDL_Window* window, const WindowConfig& c, WindowFrame frame) {
    int display = SDL_GetWindowDisplayIndex(window);
    SDL_Rect usable;
    // Without a known display area the window stays where it is.
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
    ScreenRect r =
        placeWindow(c.size, {usable.x, usable.y, usable.w, usable.h}, frame, c.fitToScreen);
    SDL_SetWindowSize(window, r.w, r.h);
    SDL_SetWindowPosition(window, r.x, r.y);
}

}  // namespace

bool Window::init(const WindowConfig& config) {
    if (std::string why = chooseVideoDrivers(); !why.empty()) {
        error_ = why;
        return false;
    }
    // Unless the player set them already.
    setenv("SDL_VIDEO_X11_WMCLASS", config.appId.c_str(), 0);
    // The last argument 0 keeps a value that already exists. Both names must be in the environment
    // before SDL starts its video driver.
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", config.appId.c_str(), 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        error_ = "cannot open the display (" + displayName() + "): " + SDL_GetError() +
                 "; run with --headless or --demo to play without a window";
        return false;
    }
    // Set as soon as SDL is up, so that shutdown() also stops it when a later step of init fails.
    sdlStarted_ = true;
    // The GL attributes must be set before createWindow, as they take effect only for windows and
    // contexts made afterwards.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // Multisampling is a wish: some drivers refuse the window or the context with it.
    for (bool ms : {config.multisample, false}) {
        window_ = createWindow(config, ms);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            samples_ = 0;
            // Asks what was granted, which can differ from the 4 samples requested.
            if (ms) SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples_);
            break;
        }
        // A window whose context failed is dropped, and the pointer cleared so that neither the
        // next attempt nor shutdown() touches it again.
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        // With multisampling off the list holds false twice; stopping here avoids repeating the
        // same failed attempt.
        if (!ms) break;
    }
    if (!context_) {
        error_ = std::string("could not open an OpenGL 3.3 core window: ") + SDL_GetError();
        return false;
    }
    fullscreen_ = config.fullscreen;
    config_ = config;
    // The real frame is not known before the window is shown, so a guess serves until
    // settlePlacement() learns its size.
    if (!fullscreen_) placeOnItsDisplay(window_, config, kGuessedFrame);
    placementPolls_ = fullscreen_ ? 0 : kPlacementPolls;
    SDL_ShowWindow(window_);
    // Fails under virtual displays; the frame loop then runs unthrottled, which is harmless.
    vsync_ = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
    // Turned off explicitly, since the driver's default may be to wait.
    if (!config.vsync) SDL_GL_SetSwapInterval(0);
    return true;
}

// The context goes before its window, and both before SDL. Clearing the pointers and the flag
// makes a second call harmless, which matters because the destructor calls this again.
void Window::shutdown() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    sdlStarted_ = false;
}

void Window::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

// Runs at the start of each pollEvents() and gives up after kPlacementPolls tries: at 60 polls a
// second, 120 last about two seconds.
void Window::settlePlacement() {
    if (placementPolls_ <= 0 || !window_) return;
    --placementPolls_;
    WindowFrame frame;
    if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) !=
            0 ||
        frame == WindowFrame{})
        return;  // not known yet, or no window manager: the first placement stands
    // One correction is enough; further ones would pull the window back after the player has moved
    // it.
    placementPolls_ = 0;
    if (!fullscreen_) placeOnItsDisplay(window_, config_, frame);
}

// Takes one of three paths: undo a fullscreen the window made itself, make one when no window
// manager runs, or ask SDL. selfFullscreen_ remembers which way leads back.
void Window::toggleFullscreen() {
    if (!window_) return;
    placementPolls_ = 0;  // the player's choice from now on
    // Flipped first, so the code below reads fullscreen_ as the state being entered.
    fullscreen_ = !fullscreen_;
    if (selfFullscreen_) {
        // Back to where it was before F11.
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, restoreW_, restoreH_);
        SDL_SetWindowPosition(window_, restoreX_, restoreY_);
        selfFullscreen_ = false;
        return;
    }
    SDL_Rect bounds;
    // Tested only on the way in; leaving a fullscreen that SDL made goes to the last line.
    if (fullscreen_ && !windowManagerRunning(window_) &&
        SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) == 0) {
        // Nobody would grant the request: cover the display ourselves.
        SDL_GetWindowPosition(window_, &restoreX_, &restoreY_);
        // Position and size are saved before the border is removed and the window resized, as
        // nothing else records them.
        SDL_GetWindowSize(window_, &restoreW_, &restoreH_);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        selfFullscreen_ = true;
        return;
    }
    // Flag 0 returns the window to its normal state.
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// Ignores the call when there is no window, a side is not positive or the pixels are too few: a 64
// by 64 icon needs 16384 bytes.
void Window::setIcon(std::span<const std::uint8_t> rgba, int width, int height) {
    if (!window_ || width <= 0 || height <= 0 ||
        rgba.size() < std::size_t(width) * std::size_t(height) * 4)
        return;
    // The surface borrows the caller's pixels instead of copying them. The cast only satisfies
    // SDL's signature, as the pixels are just read here. RGBA32 names the byte order in memory, so
    // it holds on either endianness.
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height,
                                           32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);
    // SDL keeps its own copy of the icon, so the surface can go at once; the borrowed pixels stay
    // with the caller.
    SDL_FreeSurface(icon);
}

// Gives 0 when no window is open, as do the three getters after this one.
int Window::width() const {
    int w = 0;
    if (window_) SDL_GetWindowSize(window_, &w, nullptr);
    return w;
}

int Window::height() const {
    int h = 0;
    if (window_) SDL_GetWindowSize(window_, nullptr, &h);
    return h;
}

// Counts framebuffer pixels, which on a high-DPI display can exceed width(); use it for GL work,
// not for pointer positions.
int Window::drawableWidth() const {
    int w = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, nullptr);
    return w;
}

int Window::drawableHeight() const {
    int h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, nullptr, &h);
    return h;
}

// Empties SDL's whole queue in one call and appends to out without clearing it, so the caller
// decides when old events go.
void Window::pollEvents(host::Vec2 canvasSize, std::vector<InputEvent>& out) {
    settlePlacement();
    host::Vec2 win{float(width()), float(height())};
    // Computed once for the batch and again on a resize, so each pointer event is mapped with the
    // latest size known when it is handled.
    CanvasMapping map = CanvasMapping::fit(canvasSize, win);
    auto pointer = [&](InputEventType t, int id, int button, float x, float y) {
        InputEvent e;
        e.type = t;
        e.pointerId = id;
        e.button = button;
        e.canvas = map.windowToCanvas({x, y});
        out.push_back(std::move(e));
    };
    // Appends the event and returns a pointer into out for the caller to fill in. The next append
    // may move the storage, so the pointer must be used before then. A null name from SDL becomes
    // an empty one.
    auto named = [&](InputEventType t, const char* name) {
        InputEvent e;
        e.type = t;
        e.name = name ? name : "";
        out.push_back(std::move(e));
        return &out.back();
    };

    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                named(InputEventType::Quit, "");
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which == SDL_TOUCH_MOUSEID) break;  // already seen as a finger
                pointer(ev.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown
                                                       : InputEventType::PointerUp,
                        0, ev.button.button, float(ev.button.x), float(ev.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                pointer(InputEventType::PointerMove, 0, 0, float(ev.motion.x), float(ev.motion.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                auto t = ev.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                         : ev.type == SDL_FINGERUP ? InputEventType::PointerUp
                                                   : InputEventType::PointerMove;
                // SDL reports fingers as fractions of the window, hence the scaling: x 0.5 in a
                // window 400 wide is 200. Finger id 1003 becomes pointer 103, and the button is
                // set to 1 as for the left mouse button.
                pointer(t, kTouchIdBase + int(ev.tfinger.fingerId % 1000), 1, ev.tfinger.x * win.x,
                        ev.tfinger.y * win.y);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                bool down = ev.type == SDL_KEYDOWN;
                // Named by the key's meaning in the current layout, not by its place on the
                // keyboard.
                auto* e = named(down ? InputEventType::KeyDown : InputEventType::KeyUp,
                                SDL_GetKeyName(ev.key.keysym.sym));
                e->repeat = ev.key.repeat != 0;
                // Auto-repeat is skipped, or holding F11 would keep flipping the window.
                if (down && !e->repeat && ev.key.keysym.sym == SDLK_F11) toggleFullscreen();
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // In this event which is a device index, while the removal, button and axis events
                // carry an instance id. The id is therefore looked up for the event, so that later
                // ones can be matched to it.
                if (SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which)) {
                    auto* e = named(InputEventType::GamepadAdded, SDL_GameControllerName(c));
                    e->device = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED: {
                // A controller that was never opened gives null here; its removal is still
                // reported, but there is nothing to close.
                SDL_GameController* c = SDL_GameControllerFromInstanceID(ev.cdevice.which);
                named(InputEventType::GamepadRemoved, "")->device = ev.cdevice.which;
                if (c) SDL_GameControllerClose(c);
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                auto* e =
                    named(ev.type == SDL_CONTROLLERBUTTONDOWN ? InputEventType::GamepadButtonDown
                                                              : InputEventType::GamepadButtonUp,
                          SDL_GameControllerGetStringForButton(
                              SDL_GameControllerButton(ev.cbutton.button)));
                e->device = ev.cbutton.which;
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                auto* e = named(
                    InputEventType::GamepadAxis,
                    SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(ev.caxis.axis)));
                e->device = ev.caxis.which;
                // The raw range is -32768 to 32767, so full negative travel gives slightly less
                // than -1 and is clamped.
                e->value = host::clamp(float(ev.caxis.value) / 32767.0f, -1, 1);
                break;
            }
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    named(InputEventType::Minimized, "");
                } else if (ev.window.event == SDL_WINDOWEVENT_RESTORED) {
                    named(InputEventType::Restored, "");
                } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    auto* e = named(InputEventType::Resized, "");
                    e->width = ev.window.data1;
                    e->height = ev.window.data2;
                    // Pointer events later in this same batch already belong to the new size, so
                    // the mapping is refreshed at once.
                    win = {float(e->width), float(e->height)};
                    map = CanvasMapping::fit(canvasSize, win);
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace app::frontend
