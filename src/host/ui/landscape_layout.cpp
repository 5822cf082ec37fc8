/*
 * Swaps an element's rectangle between two sets of values when the canvas changes shape. The first
 * apply call that finds a RectTransform copies its current fields and scale as the portrait set;
 * after that a set is written only when the shape flips, so changes made to the rectangle in
 * between stay until the next flip.
 */
#include "host/ui/landscape_layout.h"

#include "host/ui/rect_transform.h"

namespace host::ui {

void LandscapeLayout::reflect(data::ClassBuilder<LandscapeLayout>& b) {
    b.field("anchorMin", &LandscapeLayout::anchorMin)
        .field("anchorMax", &LandscapeLayout::anchorMax)
        .field("anchoredPosition", &LandscapeLayout::anchoredPosition)
        .field("sizeDelta", &LandscapeLayout::sizeDelta)
        .field("scale", &LandscapeLayout::scale);
}

void LandscapeLayout::apply(bool landscape) {
    auto* rect = gameObject().getComponent<RectTransform>();
    if (!rect || (known_ && landscape == landscape_)) return;
    // Must run before the writes below, or landscape values would be saved as the portrait ones.
    if (!known_) {
        portraitAnchorMin_ = rect->anchorMin;
        portraitAnchorMax_ = rect->anchorMax;
        portraitPosition_ = rect->anchoredPosition;
        portraitSize_ = rect->sizeDelta;
        const Vec3 own = transform().localScale();
        portraitScale_ = {own.x, own.y};
        known_ = true;
    }
    landscape_ = landscape;
    rect->anchorMin = landscape ? anchorMin : portraitAnchorMin_;
    rect->anchorMax = landscape ? anchorMax : portraitAnchorMax_;
    rect->anchoredPosition = landscape ? anchoredPosition : portraitPosition_;
    rect->sizeDelta = landscape ? sizeDelta : portraitSize_;
    const Vec2 wanted = landscape ? scale : portraitScale_;
    transform().setLocalScale({wanted.x, wanted.y, transform().localScale().z});
}

}  // namespace host::ui
