/*
 * Publishes the level's monster in the shared game data and readies it in two steps. The first
 * fills AnimComponent, which the second needs in order to fetch the animator, so the order is
 * fixed.
 */
#include "player/player_loading_system.h"

#include "framework/errors.h"
#include "framework/game_data.h"
#include "host/core/scene.h"
#include "player/hideable_component.h"
#include "player/player_component.h"

namespace Orvane {

void PlayerLoadingSystem::OnInit() {
    PlayerComponent* player = scene().findFirst<PlayerComponent>();
    if (!player) throw MisconfiguredData("PlayerLoadingSystem: the level has no PlayerComponent");
    game->Player = player;
    // An empty result is not refused here; PlayerHideSystem and PlayerScareSystem throw on it in
    // their own OnInit.
    player->HideableComponent = player->getComponent<HideableComponent>();
    player->InitializeVariables();
}

void PlayerAnimationLoadingSystem::OnInit() {
    if (!game->Player)
        throw BrokenInvariant("PlayerAnimationLoadingSystem: no player loaded before it");
    game->Player->AnimComponent->InitializeVariables();
}

}  // namespace Orvane
