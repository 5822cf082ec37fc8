// VerticalLayoutGroup: stacks the active children of its object from the top down, inside its
// rectangle less the padding, with spacing between them (canvas units). Children keep their own
// sizes unless the group controls them; alignment places the stack when it is smaller.
#pragma once

#include "host/core/component.h"
#include "host/data/registry.h"

namespace host::ui {

enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class VerticalLayoutGroup : public Component {
    HOST_COMPONENT(VerticalLayoutGroup)

    // left, right, top, bottom; canvas units.
    Vec4 padding;
    float spacing = 0;
    ChildAlignment childAlignment = ChildAlignment::UpperCenter;
    // Width: stretch each child to the content width. Height: share the content height equally.
    bool childControlWidth = false;
    bool childControlHeight = false;

    static void reflect(data::ClassBuilder<VerticalLayoutGroup>& b);

    // Places the children now (also done each frame before input and drawing).
    void apply();
};

}  // namespace host::ui
