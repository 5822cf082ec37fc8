#include "host/render/material.h"

namespace host::render {

MaterialData Material::toData() const {
    MaterialData d;
    writeData(d);
    return d;
}

void Material::writeData(MaterialData& d) const {
    d.color = color;
    const std::shared_ptr<const Image>* image = texture ? &texture->image : nullptr;
    if (!image)
        d.texture.reset();
    else if (d.texture != *image)
        d.texture = *image;
    // A see-through colour only blends when the renderer knows it is transparent.
    d.transparent = transparent || color.a < 1;
    d.unlit = unlit;
}

}  // namespace host::render
