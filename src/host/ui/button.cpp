/*
 * Turns a pointer's press and release, or a call from code, into one click that goes through
 * invokeClick: first the trace, then the interface service, then the listeners.
 */
#include "host/ui/button.h"

#include "host/core/engine.h"
#include "host/core/snapshot.h"
#include "host/ui/ui_system.h"

namespace host::ui {

void Button::reflect(data::ClassBuilder<Button>& b) {
    b.field("interactable", &Button::interactable).field("role", &Button::role);
}

int Button::addListener(std::function<void()> fn) {
    listeners_.push_back({nextId_, std::make_shared<const std::function<void()>>(std::move(fn))});
    return nextId_++;
}

void Button::removeListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

bool Button::invokeClick() {
    if (!interactable) return false;
    engine().trace().emit("click", name(), [&] { return nlohmann::json{{"object", name()}}; });
    if (auto* ui = engine().services().find<UiSystem>()) ui->notifyClick(*this);
    // Listeners may add or remove listeners; run the ones present at the click.
    forEachOfSnapshot(listeners_,
                      [&](const Listener& l) { Scene::guarded(*this, "click", *l.fn); });
    return true;
}

void Button::onPointerDown(const PointerData& p) {
    // The first pointer keeps the press until it ends; a second one pressing meanwhile can neither
    // take it over nor end it.
    if (interactable && pressedBy_ < 0) pressedBy_ = p.pointerId;
}

void Button::onPointerUp(const PointerData& p) {
    if (p.pointerId != pressedBy_) return;
    // Cleared before the click so listeners already see pressed() as false; a release off the
    // button ends the press without a click.
    pressedBy_ = -1;
    if (p.overSelf && isActiveAndEnabled()) invokeClick();
}

}  // namespace host::ui
