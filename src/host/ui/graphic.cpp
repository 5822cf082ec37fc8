/*
 * Registers the fields that graphics share and looks up their rectangle, which callers must check
 * for null.
 */
#include "host/ui/graphic.h"

#include "host/ui/rect_transform.h"

namespace host::ui {

void Graphic::reflect(data::ClassBuilder<Graphic>& b) {
    b.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const {
    return getComponent<RectTransform>();
}

}  // namespace host::ui
