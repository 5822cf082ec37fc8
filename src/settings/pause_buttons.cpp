/*
 * Routes each click through ButtonPressed, so a direct call raises the same event as a tap.
 */
#include "settings/pause_buttons.h"

#include "host/core/game_object.h"

namespace Orvane {

void PauseButton::InitializeValues() {
    click_.bind(gameObject(), [this] { ButtonPressed(); });
}

void ClosePauseButton::InitializeValues() {
    click_.bind(gameObject(), [this] { ButtonPressed(); });
}

}  // namespace Orvane
