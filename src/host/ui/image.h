// Image: a sprite (or a plain coloured rectangle without one) drawn in its rectangle, simple,
// filled or sliced: a filled image shows the part fillAmount (0..1) of it, horizontally,
// vertically or clockwise around its centre; a sliced image keeps the sprite's border (its
// corners) at a fixed size and stretches only the middle, so panels stay crisp at any size.
// preserveAspect fits the sprite inside the rectangle.
#pragma once

#include <memory>

#include "host/ui/graphic.h"
#include "host/ui/sprite.h"

namespace host::ui {

enum class ImageType { Simple, Filled, Sliced };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
    HOST_COMPONENT(Image)

    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // 0..1; values outside are clamped when drawn.
    float fillAmount = 1;
    bool preserveAspect = false;
    // Sliced: the sprite's border in its pixels (left, bottom, right, top), and canvas units
    // per sprite pixel the border is drawn at.
    Vec4 border{0, 0, 0, 0};
    float borderScale = 1;

    static void reflect(data::ClassBuilder<Image>& b);

    void setFillAmount(float v) { fillAmount = clamp01(v); }
    // r fitted to the sprite's shape about the pivot when preserveAspect is on; r otherwise.
    Rect drawnRect(Rect r, Vec2 pivot) const;

    bool toUiItem(Rect r, render::UiItem& out) const override;
    bool toBillboard(render::BillboardItem& out) const override;

private:
    void setSlices(render::UiItem& out, const Sprite& s) const;
};

}  // namespace host::ui
