// PlayerScareSystem: a tap on the scare button while the monster hides. Green zone: every mob
// within reach is scared and counted and the hide place plays its scare; red zone: they get
// angry and the monster comes out; nobody in reach: the monster just comes out. With someone
// in reach, the feedback says how well the tap was timed.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"
#include "host/ui/click_binding.h"
#include "player/scare_feedback.h"

namespace Orvane {

class PlayerScareSystem : public GameSystem, public IIniting {
    HOST_COMPONENT(PlayerScareSystem)

    // Listens to the scare button; after the scare screen is loaded (throws otherwise).
    void OnInit() override;
    void PlayerScare();

    static void reflect(host::data::ClassBuilder<PlayerScareSystem>& b) {
        b.field("_feedback", &PlayerScareSystem::_feedback);
    }

    host::Ref<ScareFeedback> _feedback;  // level data, may be unset

private:
    host::ui::ClickBinding scareClick_;
};

}  // namespace Orvane
