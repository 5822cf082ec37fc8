#include "app/desktop/window_placement.h"

#include <algorithm>

namespace app::frontend {

namespace {
constexpr int kSmallestSide = 64;
}

ScreenRect placeWindow(WindowSize wanted, ScreenRect usable, WindowFrame frame, bool shrink) {
    int w = wanted.width, h = wanted.height;
    const int roomW = usable.w - frame.left - frame.right;
    const int roomH = usable.h - frame.top - frame.bottom;
    if (shrink && roomW > 0 && roomH > 0 && (w > roomW || h > roomH)) {
        // Whole numbers, so the limiting side fills its room exactly.
        const long long wantW = w, wantH = h;
        if (wantW * roomH <= wantH * roomW) {
            h = roomH;
            w = int(wantW * roomH / wantH);
        } else {
            w = roomW;
            h = int(wantH * roomW / wantW);
        }
        w = std::max(kSmallestSide, w);
        h = std::max(kSmallestSide, h);
    }
    // A window larger than the area starts at its top left corner, never off the screen.
    return {usable.x + frame.left + std::max(0, (roomW - w) / 2),
            usable.y + frame.top + std::max(0, (roomH - h) / 2), w, h};
}

}  // namespace app::frontend
