// TutorialShowingSystem: the picture-sequence tutorial. Marks the tutorial as done when it
// starts, shows the first picture, each tap shows the next, and the tap after the last
// starts the tap-to-start state (at once, for an empty sequence).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/game_system.h"
#include "framework/system_roles.h"
#include "host/ui/sprite.h"
#include "tutorial/tutorial_image_button.h"

namespace Orvane {

class TutorialShowingSystem : public GameSystem, public IIniting {
    HOST_COMPONENT(TutorialShowingSystem)

    // Throws when _tutorialImageButton is not set.
    void OnInit() override;
    void TutorialImageButtonClicked();

    static void reflect(host::data::ClassBuilder<TutorialShowingSystem>& b);

    host::Ref<TutorialImageButton> _tutorialImageButton;                     // level data
    std::vector<std::shared_ptr<host::ui::Sprite>> _tutorialSpriteSequence;  // in showing order
    std::int32_t _currentSpriteIndex = 0;  // the next picture to show

private:
    int subscription_ = 0;
};

}  // namespace Orvane
