// RectTransform: the rectangle of an interface element, placed relative to its parent's
// rectangle by anchors (0..1 of the parent), a pivot (0..1 of itself), an anchored position and
// a size delta, all in canvas units. The object's Transform adds its local scale (x, y) about
// the pivot and its z rotation (drawing only); its local position is not used on a
// screen-space canvas. The root of a screen-space canvas fills the canvas.
#pragma once

#include "host/core/component.h"
#include "host/data/registry.h"
#include "host/ui/rect.h"

namespace host::ui {

class Canvas;

class RectTransform : public Component {
    HOST_COMPONENT(RectTransform)

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // Pivot relative to the anchor point (or the anchors' box, pivot-weighted).
    Vec2 anchoredPosition;
    // Size minus the anchors' box size; the size itself when both anchors coincide.
    Vec2 sizeDelta{100, 100};

    static void reflect(data::ClassBuilder<RectTransform>& b);

    // Lower-left corner relative to the anchorMin corner, and upper-right relative to anchorMax.
    Vec2 offsetMin() const {
        return anchoredPosition - Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
    }
    Vec2 offsetMax() const {
        return anchoredPosition + Vec2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
    }
    // Move one edge pair, keeping the other in place.
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);

    // The rectangle in its own space (origin at the pivot, before scale).
    Rect rect() const;
    // The rectangle in canvas units of its root canvas (scale applied).
    Rect worldRect() const;
    // Canvas point to this rectangle's own space (inverse of worldRect's mapping).
    Vec2 canvasToLocal(Vec2 canvasPoint) const;
    // Sum of the z rotations (degrees) of this element and its ancestors up to the canvas.
    float worldRotationDeg() const;

    // The RectTransform of the parent object, or null at a root.
    RectTransform* parentRect() const;
    // The root canvas this element belongs to, or null.
    Canvas* rootCanvas() const;

    // How own-space points map to canvas units: canvas = origin + scale * local.
    struct Frame {
        Vec2 origin;
        Vec2 scale{1, 1};
    };
    Frame frame() const;
    // The rectangle in its own space and its frame, from one walk up the parent chain.
    struct Placement {
        Rect rect;
        Frame frame;
    };
    Placement placement() const;
    // The placement as placement() gives it for an element that is not a root canvas, from
    // its parent's placement (null: no parent rectangle). A walk down the tree passes each
    // parent's placement on instead of walking up the chain again for every element.
    Placement placementIn(const Placement* parent) const;
    // A placement's rectangle in canvas units (what worldRect gives).
    static Rect canvasRect(const Placement& p);
    // This element's own share of worldRotationDeg (its z rotation, -180..180).
    float ownRotationDeg() const;
};

}  // namespace host::ui
