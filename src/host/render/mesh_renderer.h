// MeshRenderer: draws the mesh of the MeshFilter on its object with a material, while it is
// enabled on an active object. Characters can ask for a blob shadow under them.
#pragma once

#include <memory>

#include "host/core/component.h"
#include "host/data/registry.h"
#include "host/render/material.h"
#include "host/render/mesh_filter.h"

namespace host::render {

class MeshRenderer final : public Component {
    HOST_COMPONENT(MeshRenderer)

    MeshRenderer() = default;
    // A copy shares the source's material until one of them asks for its own.
    MeshRenderer(const MeshRenderer& o);

    // This renderer's own material: on first use a copy of the shared one (or a white one
    // when none is set), so changing it affects this renderer only. Never null.
    const std::shared_ptr<Material>& material();
    // Draws with m from now on (not copied: later material() calls make their own copy
    // unless m is this renderer's own material). Null draws plain white.
    void setMaterial(std::shared_ptr<Material> m);
    // The material as set, without making a copy; may be null.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void setSharedMaterial(std::shared_ptr<Material> m) { setMaterial(std::move(m)); }

    // The MeshFilter on its object, or null; looked up once and kept while it lives.
    MeshFilter* filter() {
        if (MeshFilter* f = filter_.get()) return f;
        return lookUpFilter();
    }

    bool castsBlobShadow = false;
    float shadowRadius = 0.5f;  // metres

    void onEnable() override;
    void onDisable() override;

    static void reflect(host::data::ClassBuilder<MeshRenderer>& b) {
        b.field("material", &MeshRenderer::material_)
            .field("castsBlobShadow", &MeshRenderer::castsBlobShadow)
            .field("shadowRadius", &MeshRenderer::shadowRadius);
    }

private:
    std::shared_ptr<Material> material_;
    std::shared_ptr<Material> instance_;  // the copy this renderer owns, once made
    MeshFilter* lookUpFilter();
    Ref<MeshFilter> filter_;  // never copied: a copy finds its own
};

}  // namespace host::render
