#include "settings/pause_buttons.h"

#include "host/core/game_object.h"
#include "host/ui/button.h"

namespace Orvane {

void ListenToButton(host::GameObject& object, int& listener, std::function<void()> fn) {
    auto& button = object.requireComponent<host::ui::Button>();
    if (listener != 0) button.removeListener(listener);
    listener = button.addListener(std::move(fn));
}

void PauseButton::InitializeValues() {
    ListenToButton(gameObject(), listener_, [this] { ButtonPressed(); });
}

void ClosePauseButton::InitializeValues() {
    ListenToButton(gameObject(), listener_, [this] { ButtonPressed(); });
}

}  // namespace Orvane
