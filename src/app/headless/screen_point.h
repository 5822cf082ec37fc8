// Canvas units (the reference canvas, origin bottom left) to screen pixels
// (origin top left, y down) as the input path takes them: the canvas fitted into the
// screen, centred, aspect kept. The window's event pump maps the other way the same way.
#pragma once

#include "app/frontend/canvas_mapping.h"
#include "host/render/draw_list.h"

namespace app {

// canvasSize: the canvas the point is in; a window's events are in the interface's own canvas
// (DrawList::canvasSize, the screen's shape), a script's in the reference canvas.
inline host::Vec2 canvasToScreenPx(host::Vec2 canvas, host::Vec2 screen,
                                   host::Vec2 canvasSize = host::render::kReferenceCanvas) {
    auto m = frontend::CanvasMapping::fit(canvasSize, screen);
    host::Vec2 bottomLeft = m.canvasToWindow(canvas);
    return {bottomLeft.x, screen.y - bottomLeft.y};
}

}  // namespace app
