/*
 * Forwards a click on the object's Button to the tutorial event, when that event has subscribers.
 */
#include "tutorial/tutorial_event_button.h"

#include "host/core/game_object.h"
#include "host/ui/button.h"

namespace Orvane {

void TutorialEventButton::InitializeValues() {
    auto& button = gameObject().requireComponent<host::ui::Button>();
    // Removing the previous listener first keeps a repeated call from raising the event twice per
    // click.
    if (listener_ != 0) button.removeListener(listener_);
    listener_ = button.addListener([this] { ButtonCliked(); });
}

void TutorialEventButton::ButtonCliked() {
    if (TutorialClickedEvent.hasSubscribers()) TutorialClickedEvent.raise();
}

}  // namespace Orvane
