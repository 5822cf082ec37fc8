// The game's application icon: the monster peeking up from the bottom of a night-sky tile.
// Drawn at every size the desktop and a phone's home screen ask for, so small icons stay
// sharp instead of shrunk. A phone's "maskable" icon fills the whole square with the sky and
// keeps the drawing inside the middle 80%, the part every launcher's mask leaves.
#include <string>

#include "raster.h"

namespace assetgen {

namespace {

// at: a place on the drawing, len: a length on it; both fractions of the icon's side, shrunk
// about the middle for a maskable icon.
void icon(Raster& r, bool maskable = false) {
    const float s = float(r.width());
    const float k = maskable ? 0.8f : 1.0f;
    auto at = [s, k, maskable](float f) { return maskable ? (0.5f + (f - 0.5f) * k) * s : f * s; };
    auto len = [s, k](float f) { return f * k * s; };
    // The tile: a rounded square, dark at the bottom like the rooms at night.
    auto tile = [&](float x, float y) {
        if (maskable) return box(x, y, 0.5f * s, 0.5f * s, 0.5f * s, 0.5f * s);
        return box(x, y, at(0.5f), at(0.5f), len(0.47f), len(0.47f), len(0.2f));
    };
    r.fill(tile, [&](float, float y) {
        float t = std::clamp(y / s, 0.0f, 1.0f);
        Rgba top = rgb(0x4a3578), bottom = rgb(0x1b1230);
        return Rgba{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                    top.b + (bottom.b - top.b) * t, 1};
    });
    r.fill([&](float x, float y) { return circle(x, y, at(0.76f), at(0.24f), len(0.08f)); },
           rgb(0xfff1b8));
    // The monster's head with two horns, cut by the tile's edge.
    auto head = [&](float x, float y) {
        float body = unite(circle(x, y, at(0.5f), at(0.68f), len(0.3f)),
                           box(x, y, at(0.5f), at(0.9f), len(0.3f), len(0.2f)));
        float horns = unite(
            polygon(x, y, {{at(0.27f), at(0.48f)}, {at(0.22f), at(0.24f)}, {at(0.38f), at(0.4f)}}),
            polygon(x, y, {{at(0.62f), at(0.4f)}, {at(0.78f), at(0.24f)}, {at(0.73f), at(0.48f)}}));
        return std::max(unite(body, horns), tile(x, y));
    };
    r.fill([&](float x, float y) { return head(x, y) - len(0.015f); }, rgb(0x22163a));
    r.fill(head, rgb(0x9a6cf2));
    for (float ex : {0.39f, 0.61f}) {
        r.fill([&](float x, float y) { return circle(x, y, at(ex), at(0.62f), len(0.085f)); },
               rgb(0xffffff));
        r.fill(
            [&](float x, float y) { return circle(x, y, at(ex + 0.02f), at(0.64f), len(0.04f)); },
            rgb(0x22163a));
    }
    // A grin with two fangs.
    r.fill(
        [&](float x, float y) { return ellipse(x, y, at(0.5f), at(0.8f), len(0.15f), len(0.05f)); },
        rgb(0x22163a));
    for (float fx : {0.44f, 0.56f})
        r.fill(
            [&](float x, float y) {
                return polygon(x, y,
                               {{at(fx - 0.03f), at(0.765f)},
                                {at(fx + 0.03f), at(0.765f)},
                                {at(fx), at(0.83f)}});
            },
            rgb(0xffffff));
}

}  // namespace

void writeIcons(const std::string& dir, int& count) {
    // The desktop's sizes, then a phone's: the home screen's 180 and the web app's 192 and 512.
    for (int size : {16, 32, 48, 64, 128, 256, 180, 192, 512}) {
        Raster r(size, size);
        icon(r);
        r.writePng(dir + "/spookhide-" + std::to_string(size) + ".png");
        ++count;
    }
    for (int size : {192, 512}) {
        Raster r(size, size);
        icon(r, true);
        r.writePng(dir + "/spookhide-maskable-" + std::to_string(size) + ".png");
        ++count;
    }
}

}  // namespace assetgen
