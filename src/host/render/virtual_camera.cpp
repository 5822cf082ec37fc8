#include "host/render/virtual_camera.h"

#include <cmath>

#include "host/core/engine.h"
#include "host/render/camera.h"
#include "host/render/render_model.h"

namespace host::render {

// After the other after-frame callbacks (which may still move the targets).
constexpr int kVirtualCameraPriority = 10000;

VirtualCamera::VirtualCamera() {
    setExecutionPriority(kVirtualCameraPriority);
}

void VirtualCamera::setFollow(Transform* target) {
    follow_ = target;
    snap_ = true;
}

void VirtualCamera::onEnable() {
    if (auto* model = engine().services().find<RenderModel>()) model->add(*this);
}

void VirtualCamera::onDisable() {
    if (auto* model = engine().services().find<RenderModel>()) model->remove(*this);
}

void VirtualCamera::lateUpdate() {
    advance(engine().time().deltaTime);
}

void VirtualCamera::advance(float dt) {
    Transform& self = transform();
    if (Transform* f = follow_.get()) {
        const Vec3 goal = f->position() + followOffset;
        if (snap_ || damping <= 0) {
            self.setPosition(goal);
            snap_ = false;
        } else if (dt > 0) {
            self.setPosition(Vec3::lerp(self.position(), goal, 1 - std::exp(-dt / damping)));
        }
    }
    if (Transform* l = lookAt_.get()) {
        const Vec3 dir = l->position() + lookAtOffset - self.position();
        if (dir.sqrMagnitude() > 1e-12f) self.setRotation(Quat::lookRotation(dir));
    }
    auto* model = engine().services().find<RenderModel>();
    if (model && model->liveVirtualCamera() != this) return;
    if (Camera* cam = Camera::main(scene()); cam && &cam->transform() != &self) {
        cam->transform().setPosition(self.position());
        cam->transform().setRotation(self.rotation());
    }
}

}  // namespace host::render
