// Canvas units (the 1080 x 1920 reference canvas, origin bottom left) to screen pixels
// (origin top left, y down) as the input path takes them: the canvas fitted into the
// screen, centred, aspect kept. The window's event pump maps the other way the same way.
#pragma once

#include "app/frontend/canvas_mapping.h"

namespace app {

inline constexpr host::Vec2 kReferenceCanvas{1080, 1920};

inline host::Vec2 canvasToScreenPx(host::Vec2 canvas, host::Vec2 screen) {
    auto m = frontend::CanvasMapping::fit(kReferenceCanvas, screen);
    host::Vec2 bottomLeft = m.canvasToWindow(canvas);
    return {bottomLeft.x, screen.y - bottomLeft.y};
}

}  // namespace app
