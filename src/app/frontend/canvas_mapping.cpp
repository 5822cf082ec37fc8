/*
 * Fits the canvas by the tighter axis and centres it: 1080x1920 in 540x1200 gives scale 0.5 and
 * offset (0, 120).
 */
#include "app/frontend/canvas_mapping.h"

#include <algorithm>

namespace app::frontend {

CanvasMapping CanvasMapping::fit(host::Vec2 canvasSize, host::Vec2 windowSize) {
    CanvasMapping m;
    m.window = windowSize;
    // An empty size keeps scale 1, so windowToCanvas never divides by zero.
    if (canvasSize.x <= 0 || canvasSize.y <= 0 || windowSize.x <= 0 || windowSize.y <= 0) return m;
    m.scale = std::min(windowSize.x / canvasSize.x, windowSize.y / canvasSize.y);
    m.offset = (windowSize - canvasSize * m.scale) * 0.5f;
    return m;
}

host::Vec2 CanvasMapping::windowToCanvas(host::Vec2 p) const {
    host::Vec2 bottomLeft{p.x, window.y - p.y};
    return (bottomLeft - offset) / scale;
}

}  // namespace app::frontend
