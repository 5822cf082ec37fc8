/*
 * Asks the page's script for the pixel ratio and the safe area, with fallbacks for a page that
 * doesn't offer them.
 */
#include "app/web/page_screen.h"

#include <emscripten.h>

namespace app::web {

namespace {

// clang-format off
EM_JS(double, pageRatio, (), {
    const spook = window.spook;
    return spook && spook.pixelRatio ? spook.pixelRatio() : (window.devicePixelRatio || 1);
});
// HEAPF64 is indexed in 8-byte doubles, so the byte address is divided by 8: address 64 is index
// 8. out must have room for four doubles.
EM_JS(void, pageInsets, (double* out), {
    const spook = window.spook;
    const a = spook && spook.safeArea ? spook.safeArea() : null;
    const at = out >> 3;
    HEAPF64[at] = a ? a.left : 0;
    HEAPF64[at + 1] = a ? a.top : 0;
    HEAPF64[at + 2] = a ? a.right : 0;
    HEAPF64[at + 3] = a ? a.bottom : 0;
});
// clang-format on

}  // namespace

double pagePixelRatio() {
    const double ratio = pageRatio();
    // Zero, a negative ratio and NaN all fail the comparison and give 1.
    return ratio > 0 ? ratio : 1;
}

host::ScreenInsets pageSafeInsets(double scale) {
    double css[4] = {0, 0, 0, 0};
    pageInsets(css);
    // An inset of 47 CSS pixels at scale 3 becomes 141.
    return {float(css[0] * scale), float(css[1] * scale), float(css[2] * scale),
            float(css[3] * scale)};
}

}  // namespace app::web
