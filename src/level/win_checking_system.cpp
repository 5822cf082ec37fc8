#include "level/win_checking_system.h"

#include "framework/bootstrap.h"
#include "framework/errors.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "host/core/engine.h"
#include "host/haptics/haptics.h"
#include "level/current_level.h"
#include "player/hideable_component.h"
#include "player/player_component.h"

namespace Orvane {

void WinCheckingSystem::OnUpdate() {
    if (!player->WasTutorial) return;
    if (!game->Player || !game->Player->HideableComponent)
        throw BrokenInvariant("WinCheckingSystem: no monster with a HideableComponent loaded");
    // A scare that completes the count leaves the monster in its hide place until the scare
    // animation ends; the win waits for it to come out.
    if (game->Player->HideableComponent->IsHiding) return;
    if (game->ScaredMobs <
        CurrentLevel(config.get(), *player, "WinCheckingSystem").MobsToScareForWin)
        return;
    if (player->IsVibroOn) engine().services().get<host::haptics::Haptics>().success();
    Bootstrap::ChangeGameState(EGamestate::Win);
}

}  // namespace Orvane
