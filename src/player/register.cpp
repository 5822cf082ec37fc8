#include "player/register.h"

#include "framework/system_registration.h"
#include "player/joystick_loading_system.h"
#include "player/player_animation_system.h"
#include "player/player_loading_system.h"
#include "player/player_movement_system.h"

namespace Orvane::player {

void registerClasses(host::data::Registry& r) {
    addSystem<PlayerLoadingSystem>(r);
    addSystem<PlayerAnimationLoadingSystem>(r);
    addSystem<JoystickLoadingSystem>(r);
    addSystem<PlayerMovementSystem>(r);
    addSystem<PlayerAnimationSystem>(r);
}

}  // namespace Orvane::player
