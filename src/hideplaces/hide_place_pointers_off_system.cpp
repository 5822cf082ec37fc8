/*
 * Makes one pass at init over the listed places, skipping empty entries and places without a
 * pointer.
 */
#include "hideplaces/hide_place_pointers_off_system.h"

#include "framework/game_data.h"
#include "hideplaces/hide_place_component.h"

namespace Orvane {

void HidePlacePointersOffSystem::OnInit() {
    for (auto& place : game->HidePlaceList)
        if (place && place->Pointer()) place->DisablePointer();
}

}  // namespace Orvane
