// Sprite: a picture for interface images, a rectangle of a shared image.
#pragma once

#include <memory>

#include "host/core/math.h"
#include "host/data/registry.h"
#include "host/render/draw_list.h"

namespace host::ui {

class Sprite : public host::data::Asset {
public:
    std::shared_ptr<const host::render::Image> image;
    host::Vec4 rect{0, 0, 1, 1};  // x, y, width, height in 0..1 of the image
};

}  // namespace host::ui
