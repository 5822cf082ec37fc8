// What the page says of the phone's screen (web/phone.js): the pixel ratio to draw at (the
// device's, up to the page's cap) and the safe area's insets, the parts of the screen that a
// notch, rounded corners or the home indicator take.
#pragma once

#include "host/core/engine.h"

namespace app::web {

// Drawable pixels per CSS pixel: the device's ratio, capped by the page.
double pagePixelRatio();
// The safe area's insets in CSS pixels times scale (drawable pixels per CSS pixel).
host::ScreenInsets pageSafeInsets(double scale);

}  // namespace app::web
