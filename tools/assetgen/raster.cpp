/*
 * Holds the PNG export and the distance functions too long to sit inline in the header.
 */
#include "raster.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace assetgen {

bool Raster::writePng(const std::string& path) const {
    std::vector<std::uint8_t> bytes(px_.size() * 4);
    for (std::size_t i = 0; i < px_.size(); ++i) {
        // Clamping comes first so the cast cannot wrap; 0.5 becomes 127.5 and rounds to 128.
        auto to8 = [](float v) {
            return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        bytes[i * 4 + 0] = to8(px_[i].r);
        bytes[i * 4 + 1] = to8(px_[i].g);
        bytes[i * 4 + 2] = to8(px_[i].b);
        bytes[i * 4 + 3] = to8(px_[i].a);
    }
    return stbi_write_png(path.c_str(), w_, h_, 4, bytes.data(), w_ * 4) != 0;
}

float polygon(float x, float y, const std::vector<std::pair<float, float>>& pts) {
    float d = 1e9f;
    bool inside = false;
    // j trails i and starts at the last point, which closes the outline.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        auto [xi, yi] = pts[i];
        auto [xj, yj] = pts[j];
        d = std::min(d, segment(x, y, xi, yi, xj, yj, 0));
        // Each edge crossed by a ray towards +x flips inside. The first test also rules out yi ==
        // yj, so the division is never by zero.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside ? -d : d;
}

float arc(float x, float y, float cx, float cy, float r, float thick, float a0, float a1) {
    float a = std::atan2(y - cy, x - cx);
    auto wrap = [](float v) {
        const float tau = 6.2831853f;
        while (v < 0) v += tau;
        while (v >= tau) v -= tau;
        return v;
    };
    // Measuring from a0 lets an arc cross the atan2 jump at pi: a0 = 3, a1 = -3 gives span 0.28,
    // and a = -3.1 gives rel 0.18, within it.
    float span = wrap(a1 - a0), rel = wrap(a - a0);
    if (rel <= span) return ring(x, y, cx, cy, r, thick);
    float e0x = cx + std::cos(a0) * r, e0y = cy + std::sin(a0) * r;
    float e1x = cx + std::cos(a1) * r, e1y = cy + std::sin(a1) * r;
    // Beyond the span, the nearer end point counts, giving round caps.
    return std::min(std::hypot(x - e0x, y - e0y), std::hypot(x - e1x, y - e1y)) - thick * 0.5f;
}

}  // namespace assetgen
