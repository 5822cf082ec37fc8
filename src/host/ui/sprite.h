// Sprite: a picture for interface images, a rectangle of a shared image. A sprite is also a
// texture, so one image file serves the interface and the materials alike.
#pragma once

#include <memory>

#include "host/core/math.h"
#include "host/data/registry.h"
#include "host/render/draw_list.h"
#include "host/render/texture.h"

namespace host::ui {

class Sprite : public host::render::Texture {
public:
    // x, y, width, height in 0..1 of the image.
    host::Vec4 rect{0, 0, 1, 1};

    // Size in pixels of the part of the image the sprite shows; zero without an image.
    Vec2 pixelSize() const {
        if (!image) return {};
        return {float(image->width) * rect.z, float(image->height) * rect.w};
    }
    static void reflect(host::data::ClassBuilder<Sprite>& b) { b.field("rect", &Sprite::rect); }
};

}  // namespace host::ui
