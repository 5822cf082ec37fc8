// A tiny anti-aliased raster for generating the game's sprites from signed distances.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Rgba {
    float r, g, b, a;
};

inline Rgba rgb(int hex, float a = 1) {
    return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, a};
}

// Canvas in pixel units, origin top left, y down.
class Raster {
public:
    Raster(int w, int h) : w_(w), h_(h), px_(std::size_t(w) * h, Rgba{0, 0, 0, 0}) {}
    int width() const { return w_; }
    int height() const { return h_; }

    // Fills where sdf(x, y) < 0 with colour (optionally varying by position), anti-aliased
    // over one pixel, composited over what is there.
    void fill(const std::function<float(float, float)>& sdf,
              const std::function<Rgba(float, float)>& colour) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                float d = sdf(px, py);
                float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (cover <= 0) continue;
                Rgba c = colour(px, py);
                over(px_[std::size_t(y) * w_ + x], c, c.a * cover);
            }
    }
    void fill(const std::function<float(float, float)>& sdf, Rgba c) {
        fill(sdf, [c](float, float) { return c; });
    }
    // Composites c over pixel (x, y) with coverage 0..1; outside the raster, nothing.
    void blend(int x, int y, Rgba c, float cover) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || cover <= 0) return;
        over(px_[std::size_t(y) * w_ + x], c, c.a * std::min(cover, 1.0f));
    }
    bool writePng(const std::string& path) const;

private:
    static void over(Rgba& dst, Rgba src, float a) {
        float outA = a + dst.a * (1 - a);
        if (outA <= 0) return;
        dst.r = (src.r * a + dst.r * dst.a * (1 - a)) / outA;
        dst.g = (src.g * a + dst.g * dst.a * (1 - a)) / outA;
        dst.b = (src.b * a + dst.b * dst.a * (1 - a)) / outA;
        dst.a = outA;
    }
    int w_, h_;
    std::vector<Rgba> px_;
};

// Signed distances (negative inside).
inline float circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}
inline float ring(float x, float y, float cx, float cy, float r, float thick) {
    return std::fabs(circle(x, y, cx, cy, r)) - thick * 0.5f;
}
inline float box(float x, float y, float cx, float cy, float hw, float hh, float radius = 0) {
    float dx = std::fabs(x - cx) - (hw - radius), dy = std::fabs(y - cy) - (hh - radius);
    float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f);
    return std::hypot(ox, oy) + std::min(std::max(dx, dy), 0.0f) - radius;
}
inline float segment(float x, float y, float ax, float ay, float bx, float by, float r) {
    float pax = x - ax, pay = y - ay, bax = bx - ax, bay = by - ay;
    float h = std::clamp((pax * bax + pay * bay) / (bax * bax + bay * bay), 0.0f, 1.0f);
    return std::hypot(pax - bax * h, pay - bay * h) - r;
}
inline float ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    float nx = (x - cx) / rx, ny = (y - cy) / ry;
    return (std::sqrt(nx * nx + ny * ny) - 1) * std::min(rx, ry);
}
// Convex polygon, points clockwise or counter-clockwise.
float polygon(float x, float y, const std::vector<std::pair<float, float>>& pts);
// Arc of a ring from angle a0 to a1 (radians, 0 = right, clockwise on screen).
float arc(float x, float y, float cx, float cy, float r, float thick, float a0, float a1);
inline float unite(float a, float b) {
    return std::min(a, b);
}
inline float subtract(float a, float b) {
    return std::max(a, -b);
}

}  // namespace assetgen
