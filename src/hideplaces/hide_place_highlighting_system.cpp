/*
 * Turns each place's IsHighlighted flag into a material call every frame, without checking for a
 * change, so the flag alone decides the look.
 */
#include "hideplaces/hide_place_highlighting_system.h"

#include "framework/game_config.h"
#include "framework/game_data.h"
#include "hideplaces/hide_place_component.h"

namespace Orvane {

void HidePlaceHighlightingSystem::OnUpdate() {
    for (auto& place : game->HidePlaceList) {
        if (!place) continue;
        if (place->IsHighlighted)
            place->HighlightWithMatrial(config->HighlightingMaterial);
        else
            place->StopHighlighting();
    }
}

}  // namespace Orvane
