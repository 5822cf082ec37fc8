// PlayerHideSystem: the monster hides when it touches an intact hide place while no mob is
// angry (or on the tap-to-hide button): a puff, the place highlighted, the joystick taken
// away (a fresh one is asked for), the scare screen and the scare-radius disc shown.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"

namespace Orvane {

class HideableComponent;
class HidePlaceComponent;

class PlayerHideSystem : public GameSystem, public IIniting {
    HOST_COMPONENT(PlayerHideSystem)
    // Listens to the monster's touch events and the tap-to-hide button; after the player,
    // the button, the scare screen and the joystick are loaded. Throws when one is missing.
    void OnInit() override;

    void PlayerTouchedHidePlace(HideableComponent* hideable, HidePlaceComponent* hidePlace);
    void PlayerUntouchedHidePlace(HideableComponent* hideable, HidePlaceComponent* hidePlace);
    // Hides the monster in the place it touched last; nothing when it never touched one.
    void HidePlayer();
};

}  // namespace Orvane
