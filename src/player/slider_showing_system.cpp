/*
 * Each update while the monster hides, looks for one mob it can scare, sets the button caption to
 * match, and shows or hides the timing slider. The slider object's own active flag serves as the
 * memory of the previous state.
 */
#include "player/slider_showing_system.h"

#include "framework/errors.h"
#include "framework/game_data.h"
#include "host/core/engine.h"
#include "mobs/peaceful_mob_component.h"
#include "player/hideable_component.h"
#include "player/player_component.h"
#include "player/scare_screen.h"

namespace Orvane {

void SliderShowingSystem::OnUpdate() {
    if (!game->Player || !game->Player->HideableComponent || !game->ScareScreen)
        throw BrokenInvariant(
            "SliderShowingSystem: the player and the scare screen must be loaded");
    HideableComponent& m = *game->Player->HideableComponent;
    if (!m.IsHiding) return;
    bool anyInReach = false;
    for (auto& mob : game->PeacefulMobList) {
        if (mob && m.CanScare(*mob)) {
            anyInReach = true;
            break;
        }
    }
    game->ScareScreen->ShowCaptionFor(anyInReach);
    ScareSlider& slider = *game->ScareScreen->ScareSlider;
    host::GameObject& object = slider.gameObject();
    const bool wasShown = object.activeSelf();
    if (anyInReach) {
        // Starting again each frame would reset the start time and hold the value near 0.
        if (wasShown) return;
        object.setActive(true);
        slider.StartSliderMove();
    } else {
        // This branch repeats every frame with nobody in reach, but the hint changes only on the
        // frame the slider goes away.
        if (wasShown) game->ScareScreen->SayWalkedAway();
        slider.transform().setLocalScale(host::Vec3::one());
        object.setActive(false);
        slider.StopSliderMove();
    }
    if (wasShown != anyInReach)
        engine().trace().emit("slider", {}, [&] { return nlohmann::json{{"shown", anyInReach}}; });
}

}  // namespace Orvane
