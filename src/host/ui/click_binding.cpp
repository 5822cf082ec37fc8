/*
 * Ties one callback to one Button through its listener id; bind() first drops the previous
 * listener, and unbind() clears both reference and id, so repeating it does nothing.
 */
#include "host/ui/click_binding.h"

#include "host/core/game_object.h"

namespace host::ui {

void ClickBinding::bind(Button& button, std::function<void()> onClick) {
    unbind();
    button_ = &button;
    id_ = button.addListener(std::move(onClick));
}

void ClickBinding::bind(const GameObject& object, std::function<void()> onClick) {
    bind(object.requireComponent<Button>(), std::move(onClick));
}

void ClickBinding::unbind() {
    if (Button* b = button()) b->removeListener(id_);
    button_.reset();
    id_ = 0;
}

}  // namespace host::ui
