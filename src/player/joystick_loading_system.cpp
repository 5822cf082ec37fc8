/*
 * Publishes the joystick and its sibling index together, after checking the reference, so a throw
 * leaves the shared record unchanged.
 */
#include "player/joystick_loading_system.h"

#include "framework/errors.h"
#include "framework/game_data.h"
#include "host/core/transform.h"

namespace Orvane {

void JoystickLoadingSystem::OnInit() {
    if (!joystick) throw MisconfiguredData(*this, "joystick is not set");
    game->Joystick = joystick.get();
    game->JoystickSiblingIndex = joystick->transform().siblingIndex();
}

}  // namespace Orvane
