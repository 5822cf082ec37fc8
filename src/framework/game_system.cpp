/*
 * Registers the three shared record fields as Protected; as Private fields of a base class they
 * would be skipped by injection into derived systems.
 */
#include "framework/game_system.h"

#include "framework/game_config.h"
#include "framework/game_data.h"
#include "framework/player_data.h"

namespace Orvane {

void GameSystem::reflect(host::data::ClassBuilder<GameSystem>& b) {
    using host::data::Access;
    b.field("player", &GameSystem::player, Access::Protected);
    b.field("config", &GameSystem::config, Access::Protected);
    b.field("game", &GameSystem::game, Access::Protected);
}

}  // namespace Orvane
