// Camera: the view the frame is drawn from. Perspective (vertical field of view) or
// orthographic (half the view height). The main camera is the first enabled, active camera
// marked main; the render model draws from it and virtual cameras drive it.
#pragma once

#include "host/core/component.h"
#include "host/data/registry.h"
#include "host/render/draw_list.h"

namespace host::render {

class Camera final : public Component {
    HOST_COMPONENT(Camera)

    float fieldOfView = 60;  // degrees, vertical, perspective cameras
    bool orthographic = false;
    float orthographicSize = 5;  // metres, half the view height
    float nearClip = 0.1f;       // metres
    float farClip = 200;         // metres
    Color background{0.1f, 0.1f, 0.15f, 1};
    bool isMain = true;  // may become the main camera

    // The scene's main camera, or null.
    static Camera* main(Scene& scene);

    Vec3 forward() const;
    // Width over height of the engine's screen.
    float aspect() const;
    CameraData toData() const;
    // World point to screen pixels: x right, y up from the bottom left, z the distance in
    // front of the camera (negative behind it).
    Vec3 worldToScreenPoint(Vec3 world) const;

    void onEnable() override;
    void onDisable() override;

    static void reflect(host::data::ClassBuilder<Camera>& b) {
        b.field("fieldOfView", &Camera::fieldOfView)
            .field("orthographic", &Camera::orthographic)
            .field("orthographicSize", &Camera::orthographicSize)
            .field("nearClip", &Camera::nearClip)
            .field("farClip", &Camera::farClip)
            .field("background", &Camera::background)
            .field("isMain", &Camera::isMain);
    }
};

}  // namespace host::render
