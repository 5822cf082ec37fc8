#include "player/register.h"

#include "framework/game_system.h"
#include "player/joystick_loading_system.h"
#include "player/player_animation_system.h"
#include "player/player_loading_system.h"
#include "player/player_movement_system.h"

namespace Orvane::player {

void registerClasses(host::data::Registry& r) {
    r.addComponent<PlayerLoadingSystem, GameSystem>();
    r.addComponent<PlayerAnimationLoadingSystem, GameSystem>();
    r.addComponent<JoystickLoadingSystem, GameSystem>();
    r.addComponent<PlayerMovementSystem, GameSystem>();
    r.addComponent<PlayerAnimationSystem, GameSystem>();
}

}  // namespace Orvane::player
