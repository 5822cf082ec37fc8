/*
 * Fills the two shared lists in game data that the wandering systems later walk, then compares
 * their sizes once.
 */
#include "mobs/random_movement_loading.h"

#include "framework/game_data.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/core/scene.h"
#include "mobs/random_movement_component.h"
#include "mobs/random_movement_destination_component.h"

namespace Orvane {

void RandomMovementLoading::OnInit() {
    game->RandomMovementDestList.clear();
    for (auto* point : scene().findAll<RandomMovementDestinationComponent>())
        game->RandomMovementDestList.emplace_back(point);
    game->RandomMovementList.clear();
    for (auto* wanderer : scene().findAll<RandomMovementComponent>())
        game->RandomMovementList.emplace_back(wanderer);
    // A separate pass, so both lists are complete before the first InitializeValues runs.
    for (auto& wanderer : game->RandomMovementList) wanderer->InitializeValues();
}

void RandomMovingCorrectnessCheckingSystem::OnInit() {
    std::size_t moving = 0;
    for (auto& wanderer : game->RandomMovementList)
        if (wanderer && !wanderer->DoNotMove()) ++moving;
    // Equality fails too: with each mob holding one point, 5 moving mobs would take all 5 and
    // leave none free to hand out, while 6 points pass.
    if (moving >= game->RandomMovementDestList.size()) {
        host::log::error(
            "Number of destinations is too small. Number of destinatoins should be greater than "
            "number of monsters.");
        engine().requestPause();
    }
}

}  // namespace Orvane
