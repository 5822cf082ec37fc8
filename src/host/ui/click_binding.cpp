/*
 * Ties one handler to either a button or the interface service, with id_ naming the listener in
 * whichever of the two holds it.
 */
#include "host/ui/click_binding.h"

#include "host/core/game_object.h"
#include "host/ui/ui_system.h"

namespace host::ui {

void ClickBinding::bind(Button& button, std::function<void()> onClick) {
    // Must come first: id_ is about to be overwritten, and without it the old listener could not
    // be removed.
    unbind();
    button_ = &button;
    id_ = button.addListener(std::move(onClick));
}

void ClickBinding::bind(const GameObject& object, std::function<void()> onClick) {
    bind(object.requireComponent<Button>(), std::move(onClick));
}

void ClickBinding::bindEveryClick(UiSystem& ui, std::function<void(Button&)> onClick) {
    unbind();
    ui_ = &ui;
    uiLife_ = ui.life();
    id_ = ui.addClickObserver(std::move(onClick));
}

bool ClickBinding::bound() const {
    return ui_ ? !uiLife_.expired() : button() != nullptr;
}

void ClickBinding::unbind() {
    if (ui_) {
        // ui_ is a plain pointer, so the service's life token decides whether it may still be
        // used.
        if (!uiLife_.expired()) ui_->removeClickObserver(id_);
    } else if (Button* b = button()) {
        b->removeListener(id_);
    }
    button_.reset();
    ui_ = nullptr;
    uiLife_.reset();
    id_ = 0;
}

}  // namespace host::ui
