/*
 * Eases a rig toward its follow goal, then aims it from where it now stands, so position has to be
 * set before rotation. With a confinement box, one ground shift is worked out first and added to
 * both goal and look point, which keeps the settled viewing angle. The resulting pose is copied to
 * the main camera unless the RenderModel names another rig as live.
 */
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

Vec3 VirtualCamera::confinementShift(Vec3 goal, Vec3 look) const {
    if (!confinement_) return {};
    const Camera* cam = Camera::main(scene());
    if (!cam) return {};
    const Vec3 dir = look - goal;
    // Judged at the pose the rig settles in, so damping never lets the clamp drift.
    const Quat rotation =
        dir.sqrMagnitude() > 1e-12f ? Quat::lookRotation(dir) : transform().rotation();
    const ViewLens lens{cam->orthographic, cam->fieldOfView, cam->orthographicSize,
                        cam->aspect(),     confineTopInset,  confineBottomInset};
    const Vec3 shift = confineShift(*confinement_, goal, rotation, lens);
    // A NaN or infinity let through would stay in the rig's position, since each damped step
    // starts from the last one.
    const bool finite = std::isfinite(shift.x) && std::isfinite(shift.z);
    return finite ? shift : Vec3{};
}

void VirtualCamera::advance(float dt) {
    Transform& self = transform();
    Transform* f = follow_.get();
    Transform* l = lookAt_.get();
    Vec3 shift;
    if (f && confinement_) {
        const Vec3 goal = f->position() + followOffset;
        // Without a look-at target, a point one unit ahead of the goal stands in, so the rig's
        // present rotation is judged.
        shift = confinementShift(goal, l ? l->position() + lookAtOffset : goal + self.forward());
    }
    if (f) {
        const Vec3 goal = f->position() + followOffset + shift;
        if (snap_ || damping <= 0) {
            self.setPosition(goal);
            snap_ = false;
        } else if (dt > 0) {
            // The exponential makes the result independent of frame rate for a still goal: with
            // damping 0.25, a dt of 0.25 closes 63% of the gap, in one step or several.
            self.setPosition(Vec3::lerp(self.position(), goal, 1 - std::exp(-dt / damping)));
        }
    }
    if (l) {
        const Vec3 dir = l->position() + lookAtOffset + shift - self.position();
        if (dir.sqrMagnitude() > 1e-12f) self.setRotation(Quat::lookRotation(dir));
    }
    auto* model = engine().services().find<RenderModel>();
    // A rig that is not live has still moved by here, so it is already in place when it takes
    // over.
    if (model && model->liveVirtualCamera() != this) return;
    if (Camera* cam = Camera::main(scene()); cam && &cam->transform() != &self) {
        cam->transform().setPosition(self.position());
        cam->transform().setRotation(self.rotation());
    }
}

}  // namespace host::render
