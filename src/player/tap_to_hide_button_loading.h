// TapToHideButtonLoading: hands the tap-to-hide button to the shared record and hides it.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"
#include "player/tap_to_hide_button.h"

namespace Orvane {

class TapToHideButtonLoading : public GameSystem, public IIniting {
    HOST_COMPONENT(TapToHideButtonLoading)
    // Throws when _tapToHideButton is not set.
    void OnInit() override;

    static void reflect(host::data::ClassBuilder<TapToHideButtonLoading>& b) {
        b.field("_tapToHideButton", &TapToHideButtonLoading::_tapToHideButton).required();
    }

    host::Ref<TapToHideButton> _tapToHideButton;  // level data
};

}  // namespace Orvane
