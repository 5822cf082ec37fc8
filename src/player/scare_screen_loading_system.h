// ScareScreenLoadingSystem: hands the scare screen to the shared record, gives its slider the
// level's own speed and green zone (LevelSlider), rests it at 0 with the track laid out, and
// hides the screen until the monster hides.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"
#include "player/scare_screen.h"

namespace Orvane {

class ScareScreenLoadingSystem : public GameSystem, public IIniting {
    HOST_COMPONENT(ScareScreenLoadingSystem)
    // Throws when ScareScreen or its ScareSlider is not set.
    void OnInit() override;

    static void reflect(host::data::ClassBuilder<ScareScreenLoadingSystem>& b) {
        b.field("ScareScreen", &ScareScreenLoadingSystem::ScareScreen).required();
    }

    host::Ref<Orvane::ScareScreen> ScareScreen;  // level data
};

}  // namespace Orvane
