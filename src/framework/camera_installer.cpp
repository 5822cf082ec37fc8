/*
 * Keeps a camera's horizontal view steady across screen shapes by recomputing its set-up value
 * from the target and screen aspect ratios. The start step records one value per camera in
 * fovDictionary and resizes once. From then on lateUpdate resizes again when the screen size
 * changes, and late cameras join through AddCamera. Cameras are read and written only through a
 * Lens, so the arithmetic does not depend on the renderer.
 */
#include "framework/camera_installer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/render/camera.h"

namespace Orvane {

const CameraInstaller::Lens& CameraInstaller::RenderCameras() {
    using host::render::Camera;
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const Lens l = [] {
        Lens l;
        l.findAll = [](host::Scene& scene) {
            std::vector<host::Component*> out;
            for (Camera* c : scene.findAll<Camera>()) out.push_back(c);
            return out;
        };
        l.isOrthographic = [](const host::Component& c) {
            // The cast is unchecked here and in the two callbacks below: they may only be given
            // render Cameras.
            return static_cast<const Camera&>(c).orthographic;
        };
        l.value = [](const host::Component& c) {
            auto& cam = static_cast<const Camera&>(c);
            return cam.orthographic ? cam.orthographicSize : cam.fieldOfView;
        };
        l.setValue = [](host::Component& c, float v) {
            // The conditional yields the member itself, not a copy, so the assignment writes to
            // the camera.
            auto& cam = static_cast<Camera&>(c);
            (cam.orthographic ? cam.orthographicSize : cam.fieldOfView) = v;
        };
        return l;
    }();
    return l;
}

// Looked up on each call, so a Lens service provided later takes over from the renderer's.
const CameraInstaller::Lens& CameraInstaller::lens() const {
    if (const Lens* provided = engine().services().find<Lens>()) return *provided;
    return RenderCameras();
}

// Dereferences fovDictionary, so callers make sure that it is set first.
bool CameraInstaller::recorded(const host::Component& camera) const {
    for (auto& [c, v] : *fovDictionary)
        if (c.get() == &camera) return true;
    return false;
}

void CameraInstaller::record(host::Component& camera) {
    if (!lens().value) throw std::logic_error("CameraInstaller: no camera binding");
    fovDictionary->emplace_back(&camera, lens().value(camera));
}

void CameraInstaller::start() {
    if (!scaleFOV) return;
    std::vector<host::Component*> list;
    if (allCameras) {
        if (!lens().findAll) throw std::logic_error("CameraInstaller: no camera binding");
        list = lens().findAll(scene());
    } else {
        for (auto& c : cameras)
            if (c) list.push_back(c.get());
    }
    std::vector<std::pair<host::Ref<host::Component>, float>> map;
    // Set before the loop, since recorded() and record() dereference it; with no cameras it is set
    // but empty.
    fovDictionary = std::move(map);
    for (host::Component* c : list) {
        if (recorded(*c)) {
            // Dropping the half-filled record leaves the installer as if not started: lateUpdate
            // skips it and AddCamera throws.
            fovDictionary.reset();
            throw std::invalid_argument("CameraInstaller on " + gameObject().path() + ": camera " +
                                        c->gameObject().path() + " listed twice");
        }
        record(*c);
    }
    Resize();
}

void CameraInstaller::AddCamera(host::Component& camera, bool autoResize) {
    if (!scaleFOV) return;
    if (!fovDictionary)
        throw std::logic_error("CameraInstaller: AddCamera before the installer started");
    if (recorded(camera)) {
        host::log::info("Camera was already added");
        return;
    }
    record(camera);
    // Without autoResize the new camera keeps its value until the next Resize.
    if (autoResize) Resize();
}

void CameraInstaller::lateUpdate() {
    const host::Vec2 screen = engine().screenSize();
    // A window with no area (shrunk to nothing) has no shape to keep.
    if (screen.x <= 0 || screen.y <= 0) return;
    if (scaleFOV && fovDictionary && !(screen == resizedFor_)) Resize();
}

void CameraInstaller::Resize() {
    if (!scaleFOV) {
        host::log::info("Resize is disabled in Installer's settings");
        return;
    }
    host::Vec2 screen = engine().screenSize();
    // Stored before the early return below, so lateUpdate calls Resize once per size, not every
    // frame.
    resizedFor_ = screen;
    float screenAspect = screen.x / screen.y;
    float targetAspect = targetResolution.x / targetResolution.y;
    // std::clamp needs x no greater than y. A 1080x1920 target gives 0.5625, which a clamp of 0.6
    // to 0.8 raises to 0.6.
    if (clampAspectRatio)
        targetAspect = std::clamp(targetAspect, screenRatioClamp.x, screenRatioClamp.y);
    host::log::info("Current screen size is {0}x{1}. Aspect ratio is {2}", screen.x, screen.y,
                    screenAspect);
    if (!fovDictionary) return;
    const Lens& binding = lens();
    for (auto& [camera, b] : *fovDictionary) {
        if (!camera) continue;
        // Goes from vertical to horizontal angle at the target aspect, then back at the screen's.
        // With b 60, target 0.5625 and screen 0.45, tan(30°) * 0.5625 / 0.45 is 0.722, so value is
        // about 71.6 degrees. Starting from the recorded b, not the camera's present value, keeps
        // repeated resizes from adding up.
        float horizontal = 2.0f * std::atan(std::tan(b * 0.017453292f * 0.5f) * targetAspect);
        float value = 2.0f * std::atan(std::tan(horizontal * 0.5f) / screenAspect) * 57.29578f;
        // With b 60 and target 0.5625, a 16:9 screen would narrow the view to about 20.7 degrees;
        // this keeps 60.
        if (keepSetUpOnWiderScreens && screenAspect > targetAspect) value = b;
        binding.setValue(*camera, value);
    }
}

void CameraInstaller::reflect(host::data::ClassBuilder<CameraInstaller>& b) {
    b.field("scaleFOV", &CameraInstaller::scaleFOV);
    b.field("allCameras", &CameraInstaller::allCameras);
    b.field("clampAspectRatio", &CameraInstaller::clampAspectRatio);
    b.field("cameras", &CameraInstaller::cameras);
    b.field("targetResolution", &CameraInstaller::targetResolution);
    b.field("screenRatioClamp", &CameraInstaller::screenRatioClamp);
    b.field("keepSetUpOnWiderScreens", &CameraInstaller::keepSetUpOnWiderScreens);
}

}  // namespace Orvane
