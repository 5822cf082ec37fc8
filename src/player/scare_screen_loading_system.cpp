/*
 * Checks the scare screen's references, publishes it in the shared game record, and prepares its
 * slider before hiding it.
 */
#include "player/scare_screen_loading_system.h"

#include "framework/errors.h"
#include "framework/game_data.h"
#include "host/core/game_object.h"
#include "player/level_slider.h"

namespace Orvane {

void ScareScreenLoadingSystem::OnInit() {
    if (!ScareScreen) throw MisconfiguredData(*this, "ScareScreen is not set");
    if (!ScareScreen->ScareSlider || !ScareScreen->ScareButton)
        throw MisconfiguredData("ScareScreen on " + ScareScreen->gameObject().path() +
                                ": ScareSlider and ScareButton must be set");
    // Published only after the checks above, because SliderShowingSystem dereferences the slider
    // with no test of its own.
    game->ScareScreen = ScareScreen.get();
    // The level's own swing, before the track is laid out for its green zone.
    if (const LevelSlider* tuning = CurrentLevelSlider(config.get(), *player))
        tuning->ApplyTo(*ScareScreen->ScareSlider);
    ScareScreen->ScareSlider->InitializeValues();
    ScareScreen->gameObject().setActive(false);
}

}  // namespace Orvane
