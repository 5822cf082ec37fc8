/*
 * Ties the click of the Button on the same object to NextLevelButtonPressed; without a Button
 * nothing is bound.
 */
#include "level/next_level_button.h"

#include "host/core/game_object.h"
#include "host/ui/button.h"

namespace Orvane {

void NextLevelButton::awake() {
    if (auto* button = getComponent<host::ui::Button>())
        click_.bind(*button, [this] { NextLevelButtonPressed(); });
}

}  // namespace Orvane
