// Canvas units (the reference canvas, origin bottom left) to screen pixels
// (origin top left, y down) as the input path takes them: the canvas fitted into the
// screen, centred, aspect kept. The window's event pump maps the other way the same way.
#pragma once

#include "app/frontend/canvas_mapping.h"
#include "host/render/draw_list.h"

namespace app {

inline host::Vec2 canvasToScreenPx(host::Vec2 canvas, host::Vec2 screen) {
    auto m = frontend::CanvasMapping::fit(host::render::kReferenceCanvas, screen);
    host::Vec2 bottomLeft = m.canvasToWindow(canvas);
    return {bottomLeft.x, screen.y - bottomLeft.y};
}

}  // namespace app
