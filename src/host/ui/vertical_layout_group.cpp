/*
 * Turns the group's own rectangle into positions for its children in two passes. The first counts
 * them and sums their heights, which fixes the shared height and where the stack starts; the
 * second writes each child's anchors, size and position while moving y down. Both passes must skip
 * the same children, which is why they share laidOut.
 */
#include "host/ui/vertical_layout_group.h"

#include "host/core/transform.h"
#include "host/ui/rect_transform.h"

namespace host::ui {

void VerticalLayoutGroup::reflect(data::ClassBuilder<VerticalLayoutGroup>& b) {
    b.field("padding", &VerticalLayoutGroup::padding)
        .field("spacing", &VerticalLayoutGroup::spacing)
        .field("childAlignment", &VerticalLayoutGroup::childAlignment)
        .field("childControlWidth", &VerticalLayoutGroup::childControlWidth)
        .field("childControlHeight", &VerticalLayoutGroup::childControlHeight);
}

namespace {
bool laidOut(const Transform* t) {
    return t->gameObject().activeSelf() && t->gameObject().getComponent<RectTransform>() != nullptr;
}
}  // namespace

void VerticalLayoutGroup::apply() {
    RectTransform* self = getComponent<RectTransform>();
    if (!self) return;
    const RectTransform::Placement own = self->placement();
    const Rect r = own.rect;
    // A child's rectangle from this one's placement, which laying the children out leaves as
    // it is, instead of a walk up the chain for every child.
    auto rectOf = [&](const RectTransform* c) {
        return c->parentRect() == self ? c->placementIn(&own).rect : c->rect();
    };
    float left = padding.x, right = padding.y, top = padding.z, bottom = padding.w;
    float contentW = r.width() - left - right;
    float contentH = r.height() - top - bottom;

    int count = 0;
    float stacked = 0;
    for (const Transform* t : transform().children()) {
        if (!laidOut(t)) continue;
        ++count;
        stacked += rectOf(t->gameObject().getComponent<RectTransform>()).height();
    }
    if (count == 0) return;
    // With a content height of 320, spacing 10 and three children, each gets (320 - 20) / 3 = 100.
    // The stack then fills the height, so vertical alignment has no effect.
    float shared = (contentH - spacing * float(count - 1)) / float(count);
    if (childControlHeight) stacked = shared * float(count);
    stacked += spacing * float(count - 1);

    // Row is a / 3 and column a % 3: MiddleRight is 5, giving row 1 (0.5) and column 2 (1).
    int a = static_cast<int>(childAlignment);
    float vFrac =
        a / 3 == 0 ? 0 : (a / 3 == 1 ? 0.5f : 1);  // share of the free height above the stack
    float hFrac = a % 3 == 0 ? 0 : (a % 3 == 1 ? 0.5f : 1);
    // A stack taller than the content makes the free height negative, so middle and lower
    // alignments start it above the top padding.
    float y = top + (contentH - stacked) * vFrac;  // distance from the top edge
    for (Transform* t : transform().children()) {
        if (!laidOut(t)) continue;
        RectTransform* c = t->gameObject().getComponent<RectTransform>();
        // Sizes are read before the anchors and sizeDelta they depend on are overwritten.
        float w = childControlWidth ? contentW : rectOf(c).width();
        float h = childControlHeight ? shared : rectOf(c).height();
        float x = left + (contentW - w) * hFrac;
        c->anchorMin = c->anchorMax = {0, 1};
        c->sizeDelta = {w, h};
        // Anchored to the parent's top left with y pointing up, hence the minus. For y 20, h 40
        // and pivot 0.5, the position is -40.
        c->anchoredPosition = {x + w * c->pivot.x, -(y + h * (1 - c->pivot.y))};
        y += h + spacing;
    }
}

}  // namespace host::ui
