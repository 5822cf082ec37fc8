// HidingViewSystem: while the monster hides, the scare controls stand over the lower part of
// the screen; the camera then keeps the room above them and steps back a little, so the hide
// place, its scare disc and whoever comes near stay in view above the button and the slider.
// The walking view comes back when the controls go (at the scare's tap or on coming out).
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"
#include "host/core/math.h"
#include "host/render/virtual_camera.h"

namespace Orvane {

class HidingViewSystem : public GameSystem, public IIniting, public IUpdating {
    HOST_COMPONENT(HidingViewSystem)
    // Finds the scene's virtual camera and notes its offsets; after the player is loaded.
    void OnInit() override;
    // Sets the camera for hiding or walking, on the frame the monster changes between them.
    void OnUpdate() override;

    static void reflect(host::data::ClassBuilder<HidingViewSystem>& b) {
        b.needs<host::render::VirtualCamera>(host::data::PartPlace::File);
        b.field("_bottomInset", &HidingViewSystem::_bottomInset)
            .range(0, 0.5f)
            .field("_stepBack", &HidingViewSystem::_stepBack)
            .range(0, 20);
    }

    float _bottomInset = 0;  // share of the screen's height the controls cover; level data
    float _stepBack = 0;     // metres the camera moves back (-z) while hiding; level data

private:
    host::Ref<host::render::VirtualCamera> camera_;
    host::Vec3 followOffset_, lookAtOffset_;
    float walkingInset_ = 0;
    bool hiding_ = false;
};

}  // namespace Orvane
