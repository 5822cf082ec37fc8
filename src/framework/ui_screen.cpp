/*
 * Switches a screen's panel and two lists of other objects on and off through setActive. awake()
 * settles which object is the panel before Open() and Close() use it, and null references are
 * skipped in both.
 */
#include "framework/ui_screen.h"

#include <stdexcept>

#include "host/core/transform.h"

namespace Orvane {

void UIScreen::awake() {
    if (!getScreenFromChild) return;
    if (transform().childCount() == 0)
        throw std::out_of_range("screen " + gameObject().path() +
                                " takes its panel from a child but has none");
    // Replaces any panel set in the data, so the authored reference counts only with
    // getScreenFromChild off.
    screen = &transform().child(0)->gameObject();
}

void UIScreen::Open() {
    for (auto& e : elementsToHideOnOpen)
        if (e) e->setActive(false);
    if (screen) screen->setActive(true);
}

// Not an undo of Open(): an object hidden there is shown again here only if elementsToShowOnHide
// lists it too.
void UIScreen::Close() {
    for (auto& e : elementsToShowOnHide)
        if (e) e->setActive(true);
    if (screen) screen->setActive(false);
}

void UIScreen::reflect(host::data::ClassBuilder<UIScreen>& b) {
    b.field("type", &UIScreen::type);
    b.field("getScreenFromChild", &UIScreen::getScreenFromChild);
    b.field("screen", &UIScreen::screen);
    b.field("useBackground", &UIScreen::useBackground);
    b.field("backgroundColor", &UIScreen::backgroundColor);
    b.field("backgroundSprite", &UIScreen::backgroundSprite);
    b.field("hideElementsOnOpen", &UIScreen::hideElementsOnOpen);
    b.field("showElementsOnHide", &UIScreen::showElementsOnHide);
    b.field("elementsToHideOnOpen", &UIScreen::elementsToHideOnOpen);
    b.field("elementsToShowOnHide", &UIScreen::elementsToShowOnHide);
}

}  // namespace Orvane
