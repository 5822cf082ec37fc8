/*
 * Rebuilds the shared list from the scene, emptying it first so a repeated init leaves no
 * duplicates, then initializes the entries in a second pass.
 */
#include "player/hideable_loading_system.h"

#include "framework/game_data.h"
#include "host/core/scene.h"
#include "player/hideable_component.h"

namespace Orvane {

void HideableLoadingSystem::OnInit() {
    game->HideableList.clear();
    for (HideableComponent* h : scene().findAll<HideableComponent>())
        game->HideableList.emplace_back(h);
    for (auto& h : game->HideableList) h->InitializeVariables();
}

}  // namespace Orvane
