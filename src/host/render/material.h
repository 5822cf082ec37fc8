// Material: how a renderer colours its mesh (main colour, optional texture, transparency).
// An asset shared by many renderers; MeshRenderer::material() hands out a per-renderer copy
// so a colour fade on one object never shows on the others.
#pragma once

#include <memory>
#include <string>

#include "host/data/registry.h"
#include "host/render/texture.h"

namespace host::render {

class Material : public host::data::Asset {
public:
    Material() = default;
    explicit Material(Color c) : color(c) {}

    Color color = Color::white();
    std::shared_ptr<Texture> texture;  // optional
    bool transparent = false;          // blended, drawn after the opaque items
    bool unlit = false;                // no lighting (flat discs, cones, icons)

    MaterialData toData() const;
    // The same into d, in place: d's texture handle is only replaced when it differs, so a
    // list rewritten each frame does not take and drop the same image every time.
    void writeData(MaterialData& d) const;

    static void reflect(host::data::ClassBuilder<Material>& b) {
        b.field("color", &Material::color)
            .field("texture", &Material::texture)
            .field("transparent", &Material::transparent)
            .field("unlit", &Material::unlit);
    }
};

}  // namespace host::render
