// TutorialEventButton: the tap target the tutorial waits for while the game is frozen; turns
// the click of the Button on its own object into TutorialClickedEvent.
#pragma once

#include "framework/event.h"
#include "host/core/component.h"
#include "host/data/registry.h"
#include "host/ui/button.h"
#include "host/ui/click_binding.h"

namespace Orvane {

class TutorialEventButton : public host::Component {
    HOST_COMPONENT(TutorialEventButton)

    TutorialEventButton() = default;

    // Listens to the Button on the same object (once, however often it is called); throws
    // when there is none.
    void InitializeValues();
    void ButtonCliked();

    Event<> TutorialClickedEvent;

    static void reflect(host::data::ClassBuilder<TutorialEventButton>& b) {
        b.needs<host::ui::Button>();
    }

private:
    host::ui::ClickBinding click_;
};

}  // namespace Orvane
