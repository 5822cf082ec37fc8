// CameraInstaller: keeps the horizontal field of view the cameras had at the target
// resolution on any screen shape (priority 10), or on wider screens, if asked, the vertical. It
// reaches the cameras through the engine's CameraInstaller::Lens service when one is provided
// (tests provide a stand-in), else through the renderer's cameras. A window whose shape changes is
// resized for on the next frame.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "host/core/component.h"
#include "host/core/math.h"
#include "host/data/registry.h"

namespace Orvane {

class CameraInstaller : public host::Component {
    HOST_COMPONENT(CameraInstaller)

    struct Lens {
        // Every active camera of the scene.
        std::function<std::vector<host::Component*>(host::Scene&)> findAll;
        std::function<bool(const host::Component&)> isOrthographic;
        // Vertical field of view in degrees, or the orthographic size for such a camera.
        std::function<float(const host::Component&)> value;
        std::function<void(host::Component&, float)> setValue;
    };
    // The renderer's cameras: the field of view for perspective ones, the size for orthographic.
    static const Lens& RenderCameras();

    CameraInstaller() { setExecutionPriority(10); }

    // Records every camera's set-up value, then resizes; a camera listed twice throws.
    void start() override;
    // Resizes again once the screen's size differs from the last resize (a resized window),
    // before the virtual cameras place the main camera.
    void lateUpdate() override;
    void AddCamera(host::Component& camera, bool autoResize);
    void Resize();

    static void reflect(host::data::ClassBuilder<CameraInstaller>& b);

    bool scaleFOV = false;
    bool allCameras = false;
    bool clampAspectRatio = false;
    std::vector<host::Ref<host::Component>> cameras;
    host::Vec2 targetResolution{0, 0};  // width, height
    host::Vec2 screenRatioClamp{0, 1};  // minimum, maximum
    // On a screen wider than the target (a landscape window) keep the set-up value instead of
    // narrowing the view to the target's width: the view then gains width, not a keyhole.
    bool keepSetUpOnWiderScreens = false;
    // Set-up value per camera, in recording order; empty until the start step.
    std::optional<std::vector<std::pair<host::Ref<host::Component>, float>>> fovDictionary;

private:
    const Lens& lens() const;
    bool recorded(const host::Component& camera) const;
    void record(host::Component& camera);

    host::Vec2 resizedFor_{0, 0};  // the screen size of the last resize
};

}  // namespace Orvane
