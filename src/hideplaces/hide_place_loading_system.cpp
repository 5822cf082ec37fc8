/*
 * Rebuilds the shared list from a scene search, then makes a second pass that initializes each
 * place before handing it the vibration switch.
 */
#include "hideplaces/hide_place_loading_system.h"

#include "framework/game_data.h"
#include "framework/player_data.h"
#include "hideplaces/hide_place_component.h"
#include "host/core/scene.h"

namespace Orvane {

void HidePlaceLoadingSystem::OnInit() {
    // Emptied first, so a repeated init does not list places twice.
    game->HidePlaceList.clear();
    for (HidePlaceComponent* place : scene().findAll<HidePlaceComponent>())
        game->HidePlaceList.emplace_back(place);
    for (auto& place : game->HidePlaceList) {
        place->InitializeVariables();
        place->SetVibro(player->IsVibroOn);
    }
}

}  // namespace Orvane
