/*
 * Turns anchors, pivot, position and size delta into a rectangle and a mapping to canvas units.
 * placement() recurses up to a root canvas, or to an object whose parent has no RectTransform, and
 * placementIn() works out each level from its parent's result on the way back. Nothing is cached,
 * so every query walks the chain again and sees the fields as they stand. Rotation is summed apart
 * and does not enter the rectangles.
 */
#include "host/ui/rect_transform.h"

#include <algorithm>

#include "host/core/transform.h"
#include "host/ui/canvas.h"

namespace host::ui {

namespace {
Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// The canvas that makes this object a root: a root canvas on the object itself.
const Canvas* canvasOnSelf(const RectTransform& rt) {
    const Canvas* c = rt.gameObject().getComponent<Canvas>();
    return c && c->isRoot() ? c : nullptr;
}
}  // namespace

void RectTransform::reflect(data::ClassBuilder<RectTransform>& b) {
    b.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

void RectTransform::setOffsetMin(Vec2 v) {
    // With pivot 0.5, width 100 and position 0, offsetMin.x is -50. Setting it to -30 gives d =
    // 20, width 80 and position 10, so the right edge stays at 10 + 40 = 50.
    Vec2 d = v - offsetMin();
    sizeDelta -= d;
    anchoredPosition += mul(d, Vec2{1 - pivot.x, 1 - pivot.y});
}

void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    sizeDelta += d;
    anchoredPosition += mul(d, pivot);
}

RectTransform* RectTransform::parentRect() const {
    if (canvasOnSelf(*this)) return nullptr;
    Transform* p = transform().parent();
    return p ? p->gameObject().getComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    for (const GameObject* o = &gameObject(); o; o = o->parentObject())
        if (Canvas* c = o->getComponent<Canvas>(); c && c->isRoot()) return c;
    return nullptr;
}

RectTransform::Placement RectTransform::placement() const {
    if (const Canvas* c = canvasOnSelf(*this)) {
        // A screen canvas's lower-left corner is the canvas origin; a world canvas is centred
        // on its pivot, its objects placed in the world by their transforms.
        Vec2 size = sizeDelta;
        Frame f{{0, 0}, {1, 1}};
        if (c->renderMode == RenderMode::ScreenSpace) {
            // The safe part of the canvas, in the frame of the whole one.
            f = {mul(c->size(), pivot), {1, 1}};
            // Taking the origin off makes the rectangle pivot-relative like the others; canvasRect
            // adds it back and gives the safe area again.
            const Rect safe = c->safeRect();
            return {{safe.min - f.origin, safe.max - f.origin}, f};
        }
        Vec2 min = -mul(size, pivot);
        return {{min, min + size}, f};
    }
    Transform* p = transform().parent();
    if (RectTransform* pr = p ? p->gameObject().getComponent<RectTransform>() : nullptr) {
        // One walk up the chain gives the parent's rectangle and frame together.
        const Placement pp = pr->placement();
        return placementIn(&pp);
    }
    return placementIn(nullptr);
}

RectTransform::Placement RectTransform::placementIn(const Placement* parent) const {
    Vec3 s3 = transform().localScale();
    Vec2 ownScale{s3.x, s3.y};
    Vec2 size = sizeDelta;
    // Without a parent rectangle this frame stands: anchors and anchored position are ignored and
    // sizeDelta alone is the size.
    Frame f{{0, 0}, ownScale};
    if (parent) {
        Rect pr = parent->rect;
        // A parent 400 wide with anchors 0 and 1 and a sizeDelta of -20 gives 380; equal anchors
        // make the first term zero.
        size = mul(pr.size(), anchorMax - anchorMin) + sizeDelta;
        Vec2 aMin = pr.min + mul(pr.size(), anchorMin);
        Vec2 aMax = pr.min + mul(pr.size(), anchorMax);
        Vec2 pivotInParent = aMin + mul(aMax - aMin, pivot) + anchoredPosition;
        // The parent's scale acts on the offset as well as the size: at parent scale 2, a pivot 10
        // units from the parent's lands 20 canvas units away.
        f = {parent->frame.origin + mul(parent->frame.scale, pivotInParent),
             mul(parent->frame.scale, ownScale)};
    }
    Vec2 min = -mul(size, pivot);
    return {{min, min + size}, f};
}

Rect RectTransform::rect() const {
    return placement().rect;
}

RectTransform::Frame RectTransform::frame() const {
    return placement().frame;
}

Rect RectTransform::worldRect() const {
    return canvasRect(placement());
}

Rect RectTransform::canvasRect(const Placement& pl) {
    const Frame& f = pl.frame;
    const Rect& r = pl.rect;
    Vec2 a = f.origin + mul(f.scale, r.min);
    Vec2 b = f.origin + mul(f.scale, r.max);
    // A negative scale swaps the corners, so they are sorted again; Rect::contains needs min below
    // max.
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

Vec2 RectTransform::canvasToLocal(Vec2 p) const {
    Frame f = frame();
    Vec2 d = p - f.origin;
    // An axis scaled to zero has no inverse, so it maps to the pivot, 0, instead of dividing by
    // zero.
    return {f.scale.x != 0 ? d.x / f.scale.x : 0, f.scale.y != 0 ? d.y / f.scale.y : 0};
}

float RectTransform::worldRotationDeg() const {
    float deg = 0;
    for (const RectTransform* r = this; r; r = r->parentRect()) deg += r->ownRotationDeg();
    return deg;
}

float RectTransform::ownRotationDeg() const {
    float z = transform().localEulerAngles().z;
    // 350 becomes -10, while 180 itself stays 180.
    return z > 180 ? z - 360 : z;
}

}  // namespace host::ui
