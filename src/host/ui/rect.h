// Rect: an axis-aligned rectangle in canvas units (y up).
#pragma once

#include "host/core/math.h"

namespace host::ui {

struct Rect {
    Vec2 min;
    Vec2 max;
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    // Edges count as inside.
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

}  // namespace host::ui
