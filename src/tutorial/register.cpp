/*
 * Registers the tutorial's step enum, then its components, then its systems. A plain component
 * passes just its own type, while each system also names GameSystem as its base.
 */
#include "tutorial/register.h"

#include "framework/game_system.h"
#include "framework/system_registration.h"
#include "tutorial/arrow_pointer_component.h"
#include "tutorial/etutor.h"
#include "tutorial/tutorial_checking_system.h"
#include "tutorial/tutorial_component.h"
#include "tutorial/tutorial_event_button.h"
#include "tutorial/tutorial_image.h"
#include "tutorial/tutorial_image_button.h"
#include "tutorial/tutorial_showing_system.h"
#include "tutorial/tutorial_slider_pointer.h"
#include "tutorial/tutorial_system.h"
#include "tutorial/tutorial_text.h"

namespace Orvane::tutorial {

void registerClasses(host::data::Registry& r) {
    // Repeats the names and numbers of ETutor by hand, so a step added or renumbered in the enum
    // has to be changed here as well, or the registry and the code would disagree.
    r.addEnum<ETutor>(
        "ETutor", {{"Initial", 0}, {"Moving", 1}, {"Hiding", 2}, {"Scaring", 3}, {"MobsAngry", 4}});
    addComponent<TutorialText>(r);
    addComponent<TutorialImage>(r);
    addComponent<TutorialEventButton>(r);
    addComponent<TutorialImageButton>(r);
    addComponent<ArrowPointerComponent>(r);
    addComponent<TutorialSliderPointer>(r);
    addComponent<TutorialComponent>(r);
    addComponent<TutorialCheckingSystem, GameSystem>(r);
    addComponent<TutorialShowingSystem, GameSystem>(r);
    addComponent<TutorialSystem, GameSystem>(r);
}

}  // namespace Orvane::tutorial
