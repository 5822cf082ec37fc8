/*
 * Both parts of the screen are checked before it is published, so PlayerScareSystem can bind the
 * button and other systems can use the slider without testing them again.
 */
#include "player/scare_screen_loading_system.h"

#include <stdexcept>

#include "framework/game_data.h"
#include "host/core/game_object.h"

namespace Orvane {

void ScareScreenLoadingSystem::OnInit() {
    if (!ScareScreen)
        throw std::runtime_error("ScareScreenLoadingSystem on " + gameObject().path() +
                                 ": ScareScreen is not set");
    if (!ScareScreen->ScareSlider || !ScareScreen->ScareButton)
        throw std::runtime_error("ScareScreen on " + ScareScreen->gameObject().path() +
                                 ": ScareSlider and ScareButton must be set");
    game->ScareScreen = ScareScreen.get();
    // The slider gets its starting values before its screen is switched off.
    ScareScreen->ScareSlider->InitializeValues();
    ScareScreen->gameObject().setActive(false);
}

}  // namespace Orvane
