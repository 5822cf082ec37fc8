/*
 * Ends a level as lost, measuring elapsed time from the stamp that OnInit puts in the shared game
 * data, so OnInit must run before the first OnUpdate. The mobs are halted before the state
 * changes.
 */
#include "level/lose_check_system.h"

#include "framework/bootstrap.h"
#include "framework/errors.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "host/core/engine.h"
#include "host/haptics/haptics.h"
#include "level/level_outcome.h"
#include "mobs/peaceful_mob_component.h"

namespace Orvane {

namespace {

void StopWhereTheyAre(const GameData& game) {
    for (const auto& mob : game.PeacefulMobList) {
        // Scared mobs are skipped before the check below, so they keep their movement and may lack
        // an animation or agent.
        if (!mob || mob->IsScared) continue;
        if (!mob->AnimComponent || !mob->NavigationAgent)
            throw BrokenInvariant("LoseCheckSystem: mob " + mob->gameObject().path() +
                                  " has not been initialised (no animation or agent)");
        mob->AnimComponent->StopWalkAnim();
        host::nav::NavigationAgent& agent = *mob->NavigationAgent;
        agent.setDestination(mob->transform().position());
        agent.isStopped = true;
    }
}

}  // namespace

void LoseCheckSystem::OnInit() {
    game->StartGameTime = static_cast<float>(engine().time().levelTime);
}

void LoseCheckSystem::OnUpdate() {
    const float elapsed = static_cast<float>(engine().time().levelTime) - game->StartGameTime;
    // Play goes on only while both hold. With a start at 2.5 and a limit of 60, the level is lost
    // on the first frame at 62.5 or later.
    if (AnyHidePlaceStanding(*game) && elapsed < game->TimeToLose) return;
    StopWhereTheyAre(*game);
    if (player->IsVibroOn) engine().services().get<host::haptics::Haptics>().failure();
    Bootstrap::ChangeGameState(EGamestate::Lose);
}

}  // namespace Orvane
