/*
 * Shrinks a panel by one factor for both its size and its offset. The factor is worked out when
 * the panel is enabled, and lateUpdate repeats that only when the canvas's safe size differs from
 * the last one fitted.
 */
#include "level/fit_on_screen.h"

#include <algorithm>
#include <cmath>

#include "host/core/game_object.h"
#include "host/ui/canvas.h"
#include "host/ui/rect_transform.h"

namespace Orvane {

float FitScale(host::Vec2 size, host::Vec2 offset, float overhang, host::Vec2 canvasSize,
               float margin) {
    // A 600 by 800 box at offset (0, 100) with overhang 50 reaches 300 across and 550 up. On a
    // 1000 by 600 canvas with margin 25 the height decides: 275 / 550 = 0.5.
    const float halfWidth = std::abs(offset.x) + size.x / 2;
    const float halfHeight = std::abs(offset.y) + size.y / 2 + overhang;
    float scale = 1;
    if (halfWidth > 0) scale = std::min(scale, (canvasSize.x / 2 - margin) / halfWidth);
    if (halfHeight > 0) scale = std::min(scale, (canvasSize.y / 2 - margin) / halfHeight);
    // A canvas smaller than twice the margin would otherwise give a zero or negative scale.
    return std::max(scale, 0.1f);
}

void FitOnScreen::lateUpdate() {
    auto* rect = getComponent<host::ui::RectTransform>();
    const host::ui::Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
    if (!canvas) return;
    const host::ui::Rect safe = canvas->safeRect();
    if (safe.size() == fittedTo_) return;
    Fit();
}

void FitOnScreen::Fit() {
    auto* rect = getComponent<host::ui::RectTransform>();
    const host::ui::Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
    if (!canvas) return;
    if (!placed_) {
        // Taken once, before the first scaling; reading it again would shrink an offset already
        // shrunk.
        home_ = rect->anchoredPosition;
        placed_ = true;
    }
    const host::ui::Rect safe = canvas->safeRect();
    fittedTo_ = safe.size();
    const float scale = FitScale(rect->sizeDelta, home_, _overhang, fittedTo_, _margin);
    rect->anchoredPosition = home_ * scale;
    transform().setLocalScale({scale, scale, 1});
}

}  // namespace Orvane
