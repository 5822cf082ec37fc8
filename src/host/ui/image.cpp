/*
 * Turns an image's settings into a screen item or a world billboard. Both paths skip a colour with
 * no alpha, fit the rectangle through drawnRect(), and use a null image with full texture
 * coordinates when there is no sprite. Fill and slicing apply to screen items only.
 */
#include "host/ui/image.h"

#include <cmath>

#include "host/core/transform.h"
#include "host/ui/rect_transform.h"

namespace host::ui {

void Image::reflect(data::ClassBuilder<Image>& b) {
    b.field("sprite", &Image::sprite)
        .field("type", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount)
        .field("preserveAspect", &Image::preserveAspect)
        .field("border", &Image::border)
        .field("borderScale", &Image::borderScale);
}

Rect Image::drawnRect(Rect r, Vec2 pivot) const {
    Vec2 px = sprite ? sprite->pixelSize() : Vec2{};
    // A missing sprite has size zero here and leaves r unchanged; the height check protects the
    // division below.
    if (!preserveAspect || px.x <= 0 || px.y <= 0 || r.height() <= 0) return r;
    float want = px.x / px.y;
    Vec2 size = r.size();
    // The longer side is cut and the slack shared out by the pivot. A 100x50 sprite in a 300x100
    // rectangle gets width 200, and with pivot 0.5 it spans x from 50 to 250.
    if (size.x / size.y > want) {
        float w = size.y * want;
        r.min.x += (size.x - w) * pivot.x;
        r.max.x = r.min.x + w;
    } else {
        float h = size.x / want;
        r.min.y += (size.y - h) * pivot.y;
        r.max.y = r.min.y + h;
    }
    return r;
}

void Image::setSlices(render::UiItem& out, const Sprite& s) const {
    Vec2 px = s.pixelSize();
    if (px.x <= 0 || px.y <= 0) return;
    auto part = [](float v) { return v > 0 ? v : 0.0f; };
    Vec4 b{part(border.x), part(border.y), part(border.z), part(border.w)};
    // The border is needed both as a drawn size and as a fraction of the sprite: 16 pixels of a 64
    // pixel side at borderScale 0.5 give 8 and 0.25.
    out.sliceBorder = b * part(borderScale);
    out.sliceUv = {b.x / px.x, b.y / px.y, b.z / px.x, b.w / px.y};
}

bool Image::toUiItem(Rect r, render::UiItem& out) const {
    if (color.a <= 0) return false;
    RectTransform* rt = rectTransform();
    Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    r = drawnRect(r, pivot);
    out.kind = render::UiItem::Kind::Image;
    out.min = r.min;
    out.max = r.max;
    out.pivot = pivot;
    out.color = color;
    out.image = sprite ? sprite->image : nullptr;
    out.uvRect = sprite ? sprite->rect : Vec4{0, 0, 1, 1};
    out.preserveAspect = preserveAspect;
    // setSlices() may return early or not be called, so both fields start empty.
    out.sliceBorder = {};
    out.sliceUv = {};
    if (type == ImageType::Simple || type == ImageType::Sliced) {
        out.fill = render::FillKind::Simple;
        // Simple and sliced images are drawn whole, whatever value fillAmount still holds.
        out.fillAmount = 1;
        if (type == ImageType::Sliced && sprite && sprite->image) setSlices(out, *sprite);
    } else {
        out.fill = fillMethod == FillMethod::Horizontal ? render::FillKind::Horizontal
                   : fillMethod == FillMethod::Vertical ? render::FillKind::Vertical
                                                        : render::FillKind::Radial360;
        out.fillAmount = clamp01(fillAmount);
    }
    return true;
}

bool Image::toBillboard(render::BillboardItem& out) const {
    if (color.a <= 0) return false;
    RectTransform* rt = rectTransform();
    Vec3 scale = transform().lossyScale();
    // Without a RectTransform the quad is 100 by 100 units before scaling.
    Rect r = rt ? rt->rect() : Rect{{-50, -50}, {50, 50}};
    Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    r = drawnRect(r, pivot);
    out.position = transform().position();
    // Mirrored scales are negative, but a size must not be: 100 units at scale -0.01 give 1.
    out.size = {std::fabs(r.width() * scale.x), std::fabs(r.height() * scale.y)};
    out.color = color;
    out.image = sprite ? sprite->image : nullptr;
    out.uvRect = sprite ? sprite->rect : Vec4{0, 0, 1, 1};
    out.rotationDeg = 0;
    return true;
}

}  // namespace host::ui
