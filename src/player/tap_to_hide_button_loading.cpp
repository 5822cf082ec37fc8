/*
 * Puts a plain pointer to the level's button in the shared game record, so other code can reach it
 * while its object is inactive.
 */
#include "player/tap_to_hide_button_loading.h"

#include "framework/errors.h"
#include "framework/game_data.h"
#include "host/core/game_object.h"

namespace Orvane {

void TapToHideButtonLoading::OnInit() {
    if (!_tapToHideButton) throw MisconfiguredData(*this, "_tapToHideButton is not set");
    game->TapToHideButton = _tapToHideButton.get();
    _tapToHideButton->gameObject().setActive(false);
}

}  // namespace Orvane
