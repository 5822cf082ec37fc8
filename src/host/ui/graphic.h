// Graphic: what visible interface elements share: a colour and whether the element takes
// pointer input (raycastTarget). Concrete graphics turn themselves into draw items.
#pragma once

#include "host/core/component.h"
#include "host/data/registry.h"
#include "host/render/draw_list.h"
#include "host/ui/rect.h"

namespace host::ui {

class RectTransform;

class Graphic : public Component {
public:
    host::Color color = host::Color::white();
    // Pointer presses that land on the element stop here (and go to its handler, if any).
    bool raycastTarget = true;

    static void reflect(data::ClassBuilder<Graphic>& b);

    RectTransform* rectTransform() const;
    // A screen-space item for the element's rectangle r (canvas units), or false to draw nothing.
    virtual bool toUiItem(Rect r, render::UiItem& out) const = 0;
    // A world-space quad for the element; false to draw nothing (the default).
    virtual bool toBillboard(render::BillboardItem& /*out*/) const { return false; }
};

}  // namespace host::ui
