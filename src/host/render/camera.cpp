/*
 * Finds the main camera, exports a camera's pose and lens settings as plain data, and projects
 * world points to pixels. Cameras join the engine's render model when enabled and leave it when
 * disabled. Camera::main asks that model first and searches the scene only if there is none.
 */
#include "host/render/camera.h"

#include <cmath>

#include "host/core/engine.h"
#include "host/core/scene.h"
#include "host/core/transform.h"
#include "host/render/render_model.h"

namespace host::render {

Camera* Camera::main(Scene& scene) {
    if (auto* model = scene.engine().services().find<RenderModel>()) return model->mainCamera();
    // Without a render model (tools, some tests) the scene is searched.
    for (Camera* c : scene.findAll<Camera>())
        if (c->isMain && c->enabled()) return c;
    return nullptr;
}

Vec3 Camera::forward() const {
    return transform().forward();
}

float Camera::aspect() const {
    Vec2 s = engine().screenSize();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

CameraData Camera::toData() const {
    CameraData d;
    d.position = transform().position();
    d.rotation = transform().rotation();
    d.orthographic = orthographic;
    d.fieldOfViewDeg = fieldOfView;
    d.orthographicSize = orthographicSize;
    d.nearClip = nearClip;
    d.farClip = farClip;
    d.background = background;
    return d;
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec3 local = transform().rotation().inverse() * (world - transform().position());
    const Vec2 screen = engine().screenSize();
    const float halfH =
        orthographic ? orthographicSize : std::tan(fieldOfView * kDeg2Rad * 0.5f) * local.z;
    const float halfW = halfH * aspect();
    // In perspective halfH shrinks with depth, so a point level with the camera would divide by
    // zero; it gets the screen's centre.
    if (std::fabs(halfH) < 1e-9f) return {screen.x * 0.5f, screen.y * 0.5f, local.z};
    const float nx = local.x / halfW, ny = local.y / halfH;  // -1..1 across the view
    // With an orthographicSize of 5, a point 2.5 up gives ny 0.5 and lands at 0.75 of the screen
    // height. Behind a perspective camera x and y come out mirrored, so check z.
    return {(nx * 0.5f + 0.5f) * screen.x, (ny * 0.5f + 0.5f) * screen.y, local.z};
}

void Camera::onEnable() {
    if (auto* model = engine().services().find<RenderModel>()) model->add(*this);
}

void Camera::onDisable() {
    if (auto* model = engine().services().find<RenderModel>()) model->remove(*this);
}

}  // namespace host::render
