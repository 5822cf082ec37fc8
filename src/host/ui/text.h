// Text: a string drawn in its rectangle at a size (canvas units) and alignment; the front end
// lays out and renders the glyphs. Texts let pointer presses through unless raycastTarget is set.
#pragma once

#include <string>

#include "host/ui/graphic.h"

namespace host::ui {

class Text : public Graphic {
    HOST_COMPONENT(Text)

    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 48;  // canvas units
    render::TextAlign alignment = render::TextAlign::Center;

    static void reflect(data::ClassBuilder<Text>& b) {
        b.field("text", &Text::text)
            .field("fontSize", &Text::fontSize)
            .field("alignment", &Text::alignment);
    }

    bool toUiItem(Rect r, render::UiItem& out) const override {
        if (text.empty() || color.a <= 0) return false;
        out.kind = render::UiItem::Kind::Text;
        out.min = r.min;
        out.max = r.max;
        out.color = color;
        out.text = text;
        out.fontSize = fontSize;
        out.align = alignment;
        return true;
    }
};

}  // namespace host::ui
