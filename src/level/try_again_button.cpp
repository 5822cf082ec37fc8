/*
 * Forwards the click of the Button on this object to TryAgainButtonTapped, so a direct call to
 * that method and a real tap raise the same event.
 */
#include "level/try_again_button.h"

#include "host/core/game_object.h"
#include "host/ui/button.h"

namespace Orvane {

void TryAgainButton::awake() {
    if (auto* button = getComponent<host::ui::Button>())
        click_.bind(*button, [this] { TryAgainButtonTapped(); });
}

}  // namespace Orvane
