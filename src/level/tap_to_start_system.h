// TapToStartSystem: on entering the tap-to-start state the prompt pops; a tap on the start
// button pops it again and, when that punch has run to its end, starts play.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"
#include "host/core/math.h"
#include "host/tween/tween.h"
#include "host/ui/button.h"
#include "host/ui/click_binding.h"
#include "host/ui/text.h"

namespace Orvane {

class TapToStartSystem : public GameSystem, public IIniting {
    HOST_COMPONENT(TapToStartSystem)
    // Throws when the button or the text is not set.
    void OnInit() override;

    static void reflect(host::data::ClassBuilder<TapToStartSystem>& b);

    host::Ref<host::ui::Button> _tapToStartButton;  // level data
    host::Ref<host::ui::Text> _tapToStartText;      // level data
    float _appearDuration = 0.5f;                   // seconds of tween time, per punch
    host::Vec3 _appearPunch{0.5f, 0.5f, 0.5f};

private:
    void OnTap();
    host::tween::Tween Punch();

    host::ui::ClickBinding startClick_;
};

}  // namespace Orvane
