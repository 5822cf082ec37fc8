// Turns interface items into triangles in canvas units: fills, preserved aspect, rotation,
// rounded corners (as per-vertex data for the shader), nine-slice. Pure, so it is tested without
// GL.
#pragma once

#include <vector>

#include "host/render/draw_list.h"

namespace app::frontend {

struct UiVertex {
    float x, y;  // canvas units
    float u, v;  // texture coordinates, v = 0 at the image's top row (GL upload order)
    float r, g, b, a;
    float localX, localY;  // offset from the rectangle's centre before rotation, canvas units
    float halfW, halfH;    // half size of the rectangle, canvas units
    float radius;          // corner radius, canvas units (0: square)
};

struct UiRect {
    host::Vec2 min, max;
    host::Vec2 size() const { return max - min; }
};

// Shrinks r to the image's aspect (width / height), centred.
UiRect fitAspect(UiRect r, float imageAspect);

// Appends the triangles of an image or plain panel (item.image may be null), honouring fill,
// fillAmount, uvRect (y measured from the image's bottom), rotation and cornerRadius.
// Radial360 starts at the bottom and runs clockwise. A sliced item (sliceBorder set, Simple
// fill) is nine quads: corners at their border size, edges stretched along, middle both ways.
void appendImage(const host::render::UiItem& item, UiRect rect, std::vector<UiVertex>& out);

// Where a rendered text block of the given canvas size goes inside the item's rectangle:
// vertically centred, horizontally by item.align.
UiRect placeText(const host::render::UiItem& item, host::Vec2 textSize);

// Appends a quad showing the whole texture over rect, tinted, rotated like item.
void appendQuad(const host::render::UiItem& item, UiRect rect, host::Color tint,
                std::vector<UiVertex>& out);

}  // namespace app::frontend
