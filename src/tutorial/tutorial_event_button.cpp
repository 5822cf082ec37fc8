/*
 * Turns clicks on its object into TutorialClickedEvent, raised only while something is subscribed,
 * so a tap nobody waits for is dropped.
 */
#include "tutorial/tutorial_event_button.h"

#include "host/core/game_object.h"

namespace Orvane {

void TutorialEventButton::InitializeValues() {
    click_.bind(gameObject(), [this] { ButtonCliked(); });
}

void TutorialEventButton::ButtonCliked() {
    if (TutorialClickedEvent.hasSubscribers()) TutorialClickedEvent.raise();
}

}  // namespace Orvane
