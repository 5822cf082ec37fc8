// Maps the interface canvas (reference resolution, bottom-left origin) onto a window:
// one uniform scale that fits the whole canvas, centred, so aspect is kept.
#pragma once

#include "host/core/math.h"

namespace app::frontend {

struct CanvasMapping {
    float scale = 1;    // window units per canvas unit
    host::Vec2 offset;  // window units from the window's bottom-left to the canvas's
    host::Vec2 window;  // window size

    static CanvasMapping fit(host::Vec2 canvasSize, host::Vec2 windowSize);
    // Window position with a top-left origin (as SDL reports it) to canvas units.
    host::Vec2 windowToCanvas(host::Vec2 topLeftPoint) const;
    // Canvas units to window units with a bottom-left origin (as GL draws).
    host::Vec2 canvasToWindow(host::Vec2 canvas) const { return offset + canvas * scale; }
};

}  // namespace app::frontend
