// PlayerMovementSystem: each frame, turns the monster to face the stick's direction on the
// ground plane (world axes) and moves it through its agent by MaxSpeed x stick length x frame
// time. Serves ShouldReloadJoystick by putting a fresh joystick in the old one's place, in the
// first frame the monster is active again: the old one itself, put back as a fresh copy starts,
// when it is a copy of JoystickTemplate (the same objects and component classes), else a new
// copy.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"

namespace Orvane {

class PlayerMovementSystem : public GameSystem, public IUpdating {
    HOST_COMPONENT(PlayerMovementSystem)
    void OnUpdate() override;

    static void reflect(host::data::ClassBuilder<PlayerMovementSystem>& b) {
        b.field("JoystickTemplate", &PlayerMovementSystem::JoystickTemplate)
            .required()
            .field("JoystickScreen", &PlayerMovementSystem::JoystickScreen)
            .required();
    }

    host::Ref<host::GameObject> JoystickTemplate;  // holds a joystick widget; level data
    host::Ref<host::Transform> JoystickScreen;     // parent of a fresh joystick; level data

private:
    void ReloadJoystick();
    // The same names, component classes and children, all the way down.
    static bool SameMake(const host::GameObject& a, const host::GameObject& b);
};

}  // namespace Orvane
