// VirtualCamera: a camera rig that follows a target at a world-space offset, smoothed, and
// turns to look at a second target; the live one (highest priority, the latest enabled on a
// tie) moves the main camera to its pose. Runs after the other after-frame callbacks, so it
// sees where its targets ended up this frame; smoothing runs on scaled time (a paused game
// holds the camera still). A confined rig keeps its view over a box (the room, say).
#pragma once

#include <optional>

#include "host/core/component.h"
#include "host/core/transform.h"
#include "host/data/registry.h"
#include "host/render/view_confine.h"

namespace host::render {

class VirtualCamera final : public Component {
    HOST_COMPONENT(VirtualCamera)

    VirtualCamera();

    Transform* follow() const { return follow_.get(); }
    Transform* lookAt() const { return lookAt_.get(); }
    // A new follow target is reached at once on the next update, then followed smoothly.
    void setFollow(Transform* target);
    void setLookAt(Transform* target) { lookAt_ = target; }

    // Keeps the main camera's view over box (world space): the follow goal and the look-at
    // point move together, only as far as the box needs to fill the view at the camera's
    // current field of view and screen shape (centred along an axis where it is smaller).
    void setConfinement(const ViewBox& box) { confinement_ = box; }
    void clearConfinement() { confinement_.reset(); }
    const std::optional<ViewBox>& confinement() const { return confinement_; }

    Vec3 followOffset{0, 12, -8};  // metres, world space, from the follow target
    Vec3 lookAtOffset;             // metres, world space, added to the look-at target
    float damping = 0.25f;         // seconds to close about two thirds of the gap; 0 is rigid
    int priority = 10;
    // Share of the screen's height at the top under the interface (the HUD); a confined view
    // keeps the room below it, so nothing there hides behind the timer.
    float confineTopInset = 0;
    // The same at the bottom (controls that stand over the room for a while, say).
    float confineBottomInset = 0;

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    // Moves the rig one step of dt scaled seconds toward its targets.
    void advance(float dt);

    static void reflect(host::data::ClassBuilder<VirtualCamera>& b) {
        b.field("follow", &VirtualCamera::follow_)
            .field("lookAt", &VirtualCamera::lookAt_)
            .field("followOffset", &VirtualCamera::followOffset)
            .field("lookAtOffset", &VirtualCamera::lookAtOffset)
            .field("damping", &VirtualCamera::damping)
            .field("priority", &VirtualCamera::priority)
            .range(-10000, 10000)
            .field("confineTopInset", &VirtualCamera::confineTopInset)
            .range(0, 0.5f)
            .field("confineBottomInset", &VirtualCamera::confineBottomInset)
            .range(0, 0.5f);
    }

private:
    Ref<Transform> follow_;
    Ref<Transform> lookAt_;
    bool snap_ = true;
    std::optional<ViewBox> confinement_;  // set at run time, not a level-data field

    // The move the confinement asks of the rig whose goal is goal, looking at look.
    Vec3 confinementShift(Vec3 goal, Vec3 look) const;
};

}  // namespace host::render
