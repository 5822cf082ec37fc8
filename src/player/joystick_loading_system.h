// JoystickLoadingSystem: hands the level's joystick to the shared record, with its place
// among its siblings so a fresh joystick can take the same place.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"
#include "host/ui/joystick.h"

namespace Orvane {

class JoystickLoadingSystem : public GameSystem, public IIniting {
    HOST_COMPONENT(JoystickLoadingSystem)
    // Throws when joystick is not set.
    void OnInit() override;

    static void reflect(host::data::ClassBuilder<JoystickLoadingSystem>& b) {
        b.field("joystick", &JoystickLoadingSystem::joystick).required();
    }

    host::Ref<host::ui::Joystick> joystick;  // level data
};

}  // namespace Orvane
