#include "host/render/render_model.h"

#include "host/core/engine.h"
#include "host/core/transform.h"
#include "host/render/camera.h"
#include "host/render/light.h"
#include "host/render/mesh_filter.h"
#include "host/render/mesh_renderer.h"
#include "host/render/particle_system.h"
#include "host/render/virtual_camera.h"

namespace host::render {

RenderModel& RenderModel::install(Engine& engine) {
    auto model = std::make_shared<RenderModel>(engine);
    engine.services().provide(model);
    // The hook holds the model, so replacing the service never leaves it dangling.
    engine.addHook(
        FramePhase::Render, [model] { model->fill(); }, kWorldFillOrder);
    return *model;
}

Camera* RenderModel::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->isMain) return c;
    return nullptr;
}

VirtualCamera* RenderModel::liveVirtualCamera() const {
    VirtualCamera* live = nullptr;
    for (VirtualCamera* v : virtualCameras_)
        if (!live || v->priority >= live->priority) live = v;
    return live;
}

void RenderModel::fill() {
    DrawList& dl = drawList_;
    dl.billboards.clear();
    // Room for the particles of a busy room and the world-space icons, so a puff of
    // particles larger than any before does not grow the list in the middle of play.
    constexpr std::size_t kBillboardRoom = 512;
    if (dl.billboards.capacity() < kBillboardRoom) dl.billboards.reserve(kBillboardRoom);
    dl.debugLines.clear();
    dl.camera = mainCamera() ? mainCamera()->toData() : CameraData{};
    dl.light = lights_.empty() ? LightData{} : lights_.front()->toData();

    // The last frame's mesh items and held meshes are rewritten in place: most renderers
    // draw the same mesh and texture as the frame before, and keeping those handles where
    // they already are spares taking and dropping each of them every frame.
    std::size_t items = 0;
    std::size_t held = 0;
    auto hold = [&](const std::shared_ptr<Mesh>& m) {
        if (held == drawnMeshes_.size())
            drawnMeshes_.push_back(m);
        else if (drawnMeshes_[held] != m)
            drawnMeshes_[held] = m;
        ++held;
    };
    for (MeshRenderer* r : renderers_) {
        MeshFilter* filter = r->filter();
        if (!filter) continue;
        const std::shared_ptr<Mesh>& mesh = filter->mesh();
        if (!mesh || mesh->triangles().empty()) continue;
        if (items == dl.meshes.size()) dl.meshes.emplace_back();
        // Every field of the item is written here.
        MeshItem& item = dl.meshes[items++];
        item.mesh = &mesh->data();
        item.coarse = nullptr;
        item.world = r->transform().localToWorldMatrix();
        if (const auto& m = r->sharedMaterial()) {
            m->writeData(item.material);
        } else {
            item.material.color = Color::white();
            item.material.texture.reset();
            item.material.transparent = false;
            item.material.unlit = false;
        }
        item.castsBlobShadow = r->castsBlobShadow;
        item.shadowRadius = r->shadowRadius;
        if (const auto& coarse = filter->coarseMesh()) {
            item.coarse = &coarse->data();
            hold(coarse);
        }
        hold(mesh);
    }
    dl.meshes.resize(items);
    drawnMeshes_.resize(held);

    for (ParticleSystem* ps : particles_) {
        std::shared_ptr<const Image> image = ps->texture ? ps->texture->image : nullptr;
        for (const Particle& p : ps->particles()) {
            BillboardItem b;
            b.position = p.position;
            const float s = ps->sizeAt(p);
            b.size = {s, s};
            b.color = ps->colorAt(p);
            b.image = image;
            dl.billboards.push_back(std::move(b));
        }
    }
}

}  // namespace host::render
