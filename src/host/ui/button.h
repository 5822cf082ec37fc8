// Button: a clickable element. A click is a press and a release of one pointer on it while it is
// interactable; listeners added in code run once per click (game code adds its listener through
// a ClickBinding, the one way to listen). invokeClick() is a tap from code.
// Level data may mark a button as its screen's action button (Space/Enter/gamepad A) or as
// the pause button (Esc/P/gamepad Start).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "host/core/component.h"
#include "host/data/registry.h"
#include "host/ui/pointer_handler.h"

namespace host::ui {

enum class ButtonRole { None, Action, Pause };

class Button : public Component, public PointerHandler {
    HOST_COMPONENT(Button)

    Button() = default;
    // A copy keeps the settings, not the listeners added in code.
    Button(const Button& o) : Component(o), interactable(o.interactable), role(o.role) {}

    bool interactable = true;
    ButtonRole role = ButtonRole::None;

    static void reflect(data::ClassBuilder<Button>& b);

    std::size_t listenerCount() const { return listeners_.size(); }

    // A tap from code: the same click a pointer would give (trace, listeners), if interactable.
    // Returns whether the click happened.
    bool invokeClick();
    bool pressed() const { return pressedBy_ >= 0; }

    void onPointerDown(const PointerData& p) override;
    void onPointerUp(const PointerData& p) override;
    void onDisable() override { pressedBy_ = -1; }

private:
    friend class ClickBinding;
    // Returns an id for removeListener.
    int addListener(std::function<void()> fn);
    void removeListener(int id);

    struct Listener {
        int id = 0;
        std::shared_ptr<const std::function<void()>> fn;
    };
    std::vector<Listener> listeners_;
    int nextId_ = 1;
    int pressedBy_ = -1;  // pointer id holding the button down
};

}  // namespace host::ui
