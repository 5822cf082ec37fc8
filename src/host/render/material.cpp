#include "host/render/material.h"

namespace host::render {

MaterialData Material::toData() const {
    MaterialData d;
    d.color = color;
    if (texture) d.texture = texture->image;
    // A see-through colour only blends when the renderer knows it is transparent.
    d.transparent = transparent || color.a < 1;
    d.unlit = unlit;
    return d;
}

}  // namespace host::render
