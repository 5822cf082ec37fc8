/*
 * Sets the walk flag from IsMoving every frame without remembering the last value, so the same
 * value is simply set again. AnimComponent must have been initialised by then.
 */
#include "player/player_animation_system.h"

#include "framework/errors.h"
#include "framework/game_data.h"
#include "player/player_component.h"

namespace Orvane {

void PlayerAnimationSystem::OnUpdate() {
    if (!game->Player)
        throw BrokenInvariant("PlayerAnimationSystem: no player loaded before the first frame");
    PlayerComponent& player = *game->Player;
    if (player.IsMoving)
        player.AnimComponent->StartWalkAnimation();
    else
        player.AnimComponent->StopWalkAnimation();
}

}  // namespace Orvane
