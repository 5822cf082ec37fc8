#include "app/frontend/ui_geometry.h"

#include <algorithm>
#include <cmath>

namespace app::frontend {

using host::Vec2;
using host::render::FillKind;
using host::render::TextAlign;
using host::render::UiItem;

namespace {

struct Emitter {
    UiRect rect;
    host::Color tint;
    struct {
        float x, y, w, h;
    } uv;
    Vec2 pivot;
    float cosR, sinR, radius;
    std::vector<UiVertex>& out;

    // q: position in 0..1 of rect, (0, 0) bottom left.
    void vertex(Vec2 q) { vertex(q, q); }
    // As vertex(q), with t the place in 0..1 of the uv rectangle (apart from q when sliced).
    void vertex(Vec2 q, Vec2 t) {
        Vec2 size = rect.size();
        Vec2 p = rect.min + Vec2{q.x * size.x, q.y * size.y} - pivot;
        Vec2 rotated{p.x * cosR - p.y * sinR, p.x * sinR + p.y * cosR};
        Vec2 world = rotated + pivot;
        UiVertex v;
        v.x = world.x;
        v.y = world.y;
        v.u = uv.x + t.x * uv.w;
        v.v = 1 - (uv.y + t.y * uv.h);
        v.r = tint.r;
        v.g = tint.g;
        v.b = tint.b;
        v.a = tint.a;
        v.localX = (q.x - 0.5f) * size.x;
        v.localY = (q.y - 0.5f) * size.y;
        v.halfW = size.x * 0.5f;
        v.halfH = size.y * 0.5f;
        v.radius = radius;
        out.push_back(v);
    }
    void triangle(Vec2 a, Vec2 b, Vec2 c) {
        vertex(a);
        vertex(b);
        vertex(c);
    }
    void quad(Vec2 lo, Vec2 hi) {
        // Clockwise seen from the viewer, like the rest of the engine; the UI pass does not cull.
        triangle(lo, {lo.x, hi.y}, hi);
        triangle(lo, hi, {hi.x, lo.y});
    }
    // A quad whose corners lo and hi (in 0..1 of rect) show the texture's places tlo and thi.
    void quad(Vec2 lo, Vec2 hi, Vec2 tlo, Vec2 thi) {
        vertex(lo, tlo);
        vertex({lo.x, hi.y}, {tlo.x, thi.y});
        vertex(hi, thi);
        vertex(lo, tlo);
        vertex(hi, thi);
        vertex({hi.x, lo.y}, {thi.x, tlo.y});
    }
};

// The three columns (or rows) of a nine-slice along one axis: cut places in 0..1 of the
// rectangle's length and of the texture's. Borders wider than the rectangle shrink alike.
// A middle shorter than the sprite's own (at the borders' scale) shows the sprite's middle
// cut to its length instead of squashed: squashed, it is sampled from a blurred mip level,
// which bleeds a line of the sprite's colour past a short button's rounded ends.
void sliceCuts(float length, float lowBorder, float highBorder, float lowUv, float highUv,
               float place[4], float tex[4]) {
    float sum = lowBorder + highBorder;
    float shrink = sum > length && sum > 0 ? length / sum : 1;
    float lo = length > 0 ? lowBorder * shrink / length : 0;
    float hi = length > 0 ? highBorder * shrink / length : 0;
    place[0] = 0;
    place[1] = lo;
    place[2] = 1 - hi;
    place[3] = 1;
    tex[0] = 0;
    tex[1] = std::clamp(lowUv, 0.0f, 1.0f);
    tex[2] = std::clamp(1 - highUv, tex[1], 1.0f);
    tex[3] = 1;
    // Texture per unit of length where the borders are drawn.
    const float border = lowBorder > 0 ? lowBorder : highBorder;
    const float borderUv = lowBorder > 0 ? tex[1] : 1 - tex[2];
    if (border <= 0 || borderUv <= 0) return;
    const float perUnit = borderUv / (border * shrink);
    const float room = (place[2] - place[1]) * length * perUnit;
    if (room < tex[2] - tex[1]) {
        const float centre = (tex[1] + tex[2]) * 0.5f;
        tex[1] = centre - room * 0.5f;
        tex[2] = centre + room * 0.5f;
    }
}

bool isSliced(const UiItem& item) {
    const host::Vec4& b = item.sliceBorder;
    return b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0;
}

Emitter makeEmitter(const UiItem& item, UiRect rect, host::Color tint, std::vector<UiVertex>& out) {
    float rad = item.rotationDeg * host::kDeg2Rad;
    Vec2 itemSize = item.max - item.min;
    Vec2 pivot = item.min + Vec2{item.pivot.x * itemSize.x, item.pivot.y * itemSize.y};
    Vec2 half = rect.size() * 0.5f;
    float radius = std::clamp(item.cornerRadius, 0.0f, std::min(half.x, half.y));
    return Emitter{rect,
                   tint,
                   {item.uvRect.x, item.uvRect.y, item.uvRect.z, item.uvRect.w},
                   pivot,
                   std::cos(rad),
                   std::sin(rad),
                   radius,
                   out};
}

// Point on the border of the unit square (0..1) in the direction of angle a (radians from
// the bottom, clockwise), seen from the centre.
Vec2 radialPoint(float a) {
    Vec2 d{-std::sin(a), -std::cos(a)};
    float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return Vec2{0.5f, 0.5f} + d * (0.5f / m);
}

}  // namespace

UiRect fitAspect(UiRect r, float imageAspect) {
    Vec2 size = r.size();
    if (imageAspect <= 0 || size.x <= 0 || size.y <= 0) return r;
    Vec2 centre = (r.min + r.max) * 0.5f;
    Vec2 fitted = size.x / size.y > imageAspect ? Vec2{size.y * imageAspect, size.y}
                                                : Vec2{size.x, size.x / imageAspect};
    return {centre - fitted * 0.5f, centre + fitted * 0.5f};
}

void appendImage(const UiItem& item, UiRect rect, std::vector<UiVertex>& out) {
    Emitter e = makeEmitter(item, rect, item.color, out);
    float amount = host::clamp01(item.fillAmount);
    if (item.fill == FillKind::Simple && isSliced(item)) {
        Vec2 size = rect.size();
        float xs[4], us[4], ys[4], vs[4];
        sliceCuts(size.x, item.sliceBorder.x, item.sliceBorder.z, item.sliceUv.x, item.sliceUv.z,
                  xs, us);
        sliceCuts(size.y, item.sliceBorder.y, item.sliceBorder.w, item.sliceUv.y, item.sliceUv.w,
                  ys, vs);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                    e.quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]},
                           {us[i + 1], vs[j + 1]});
        return;
    }
    if (item.fill == FillKind::Simple || amount >= 1) {
        e.quad({0, 0}, {1, 1});
        return;
    }
    if (amount <= 0) return;
    switch (item.fill) {
        case FillKind::Horizontal:
            e.quad({0, 0}, {amount, 1});
            break;
        case FillKind::Vertical:
            e.quad({0, 0}, {1, amount});
            break;
        case FillKind::Radial360: {
            // Border points at every eighth of a turn lie on corners or edge middles, so
            // each slice between them is a straight piece of the border.
            float end = amount * 2 * host::kPi;
            float step = host::kPi / 4;
            for (float a = 0; a < end - 1e-6f; a += step) {
                float b = std::min(a + step, end);
                e.triangle({0.5f, 0.5f}, radialPoint(a), radialPoint(b));
            }
            break;
        }
        case FillKind::Simple:
            break;
    }
}

UiRect placeText(const UiItem& item, Vec2 textSize) {
    float y0 = (item.min.y + item.max.y - textSize.y) * 0.5f;
    float x0 = item.min.x;
    if (item.align == TextAlign::Center) x0 = (item.min.x + item.max.x - textSize.x) * 0.5f;
    if (item.align == TextAlign::Right) x0 = item.max.x - textSize.x;
    return {{x0, y0}, {x0 + textSize.x, y0 + textSize.y}};
}

void appendQuad(const UiItem& item, UiRect rect, host::Color tint, std::vector<UiVertex>& out) {
    UiItem plain = item;
    plain.uvRect = {0, 0, 1, 1};
    plain.cornerRadius = 0;
    makeEmitter(plain, rect, tint, out).quad({0, 0}, {1, 1});
}

}  // namespace app::frontend
