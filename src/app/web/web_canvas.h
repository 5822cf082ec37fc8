// The page's canvas as the game's window: a WebGL2 context on it, its size kept at the CSS
// size times the page's pixel ratio (the device's, capped), the safe area's insets, and the page's
// touch (several fingers), mouse, keyboard, visibility and resize events as the same InputEvents
// the desktop window gives. Supports: touches as pointers 100 + n, the mouse as pointer 0, keys
// under the desktop's names (key_names). Does not support: gamepads, fullscreen (the page fills the
// screen).
#pragma once

#include <string>
#include <vector>

#include "app/frontend/input_event.h"
#include "host/core/engine.h"
#include "host/core/math.h"

namespace app::web {

class WebCanvas {
public:
    WebCanvas() = default;
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;
    ~WebCanvas() { shutdown(); }

    // selector: the canvas ("#canvas"). False with error set when WebGL2 cannot start.
    [[nodiscard]] bool init(const std::string& selector, std::string& error);
    // The events since the last call, pointer positions in canvas units for canvasSize;
    // a change of the page's size or pixel ratio comes as Resized, the canvas already resized.
    void takeEvents(host::Vec2 canvasSize, std::vector<frontend::InputEvent>& out);
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    // The safe area's insets in drawable pixels (page_screen.h); a change comes as Resized.
    const host::ScreenInsets& safeInsets() const { return insets_; }
    void shutdown();

    // Called by the page's event callbacks.
    void queue(frontend::InputEvent event) { pending_.push_back(std::move(event)); }
    void sizeChanged() { sizeChanged_ = true; }

private:
    bool fitToPage();  // true when the drawable size changed

    std::string selector_;
    long context_ = 0;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    double cssWidth_ = 0, cssHeight_ = 0;
    host::ScreenInsets insets_;
    bool sizeChanged_ = false;
    // Pointer positions are CSS pixels from the canvas's top left until taken.
    std::vector<frontend::InputEvent> pending_;
};

}  // namespace app::web
