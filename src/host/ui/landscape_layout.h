// LandscapeLayout: a second placement for an element's rectangle, used while its canvas is
// wider than tall (a desktop window, a phone turned); the rectangle's own values are the
// portrait ones and come back when the canvas is tall again.
#pragma once

#include "host/core/component.h"
#include "host/core/math.h"
#include "host/data/registry.h"

namespace host::ui {

class LandscapeLayout : public Component {
    HOST_COMPONENT(LandscapeLayout)

    // The RectTransform's fields while the canvas is wider than tall (canvas units).
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    // The object's local scale (x, y) in landscape: a plate can shrink to fit a short screen.
    Vec2 scale{1, 1};

    static void reflect(data::ClassBuilder<LandscapeLayout>& b);

    // Puts the rectangle in the placement for this shape; the canvas's layout calls it each
    // frame, shown or hidden. The portrait placement is the rectangle's as it stood before the
    // first call.
    void apply(bool landscape);

private:
    bool known_ = false;
    bool landscape_ = false;
    Vec2 portraitAnchorMin_, portraitAnchorMax_, portraitPosition_, portraitSize_, portraitScale_;
};

}  // namespace host::ui
