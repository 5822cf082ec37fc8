/*
 * Signs the renderer in with the RenderModel while it is enabled, and gives it a private copy of
 * its material once material() is called.
 */
#include "host/render/mesh_renderer.h"

#include "host/core/engine.h"
#include "host/render/render_model.h"

namespace host::render {

MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : Component(o),
      castsBlobShadow(o.castsBlobShadow),
      shadowRadius(o.shadowRadius),
      material_(o.material_) {}

const std::shared_ptr<Material>& MeshRenderer::material() {
    // setMaterial leaves instance_ alone, so a mismatch means another material was set since the
    // last copy, and that one is copied in turn.
    if (!instance_ || material_ != instance_) {
        instance_ =
            material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        material_ = instance_;
    }
    return material_;
}

MeshFilter* MeshRenderer::lookUpFilter() {
    MeshFilter* f = getComponent<MeshFilter>();
    filter_ = f;
    return f;
}

void MeshRenderer::setMaterial(std::shared_ptr<Material> m) {
    material_ = std::move(m);
}

void MeshRenderer::onEnable() {
    if (auto* model = engine().services().find<RenderModel>()) model->add(*this);
}

void MeshRenderer::onDisable() {
    if (auto* model = engine().services().find<RenderModel>()) model->remove(*this);
}

}  // namespace host::render
