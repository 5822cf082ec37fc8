// ClickBinding: the one way code hangs a handler on a click, of one Button or of every button
// (a click sound). Keep it as a member of the component whose method it calls: it holds one
// listener at a time (binding again replaces it, so a state entered twice never counts a
// click twice), removes it when unbound or destroyed (a listener never outlives its
// component), and a copy binds nothing (a copied component wires its own button).
#pragma once

#include <functional>
#include <memory>

#include "host/core/object.h"
#include "host/ui/button.h"

namespace host {
class GameObject;
}

namespace host::ui {

class UiSystem;

class ClickBinding {
public:
    ClickBinding() = default;
    ClickBinding(const ClickBinding&) {}
    ClickBinding& operator=(const ClickBinding&) { return *this; }  // keeps its own binding
    ~ClickBinding() { unbind(); }

    void bind(Button& button, std::function<void()> onClick);
    // The Button on object itself; throws std::runtime_error naming the object when it has none.
    void bind(const GameObject& object, std::function<void()> onClick);
    // Every click of every button while the interface service lives, told which button, before
    // the button's own listeners.
    void bindEveryClick(UiSystem& ui, std::function<void(Button&)> onClick);
    void unbind();
    // The bound button while it lives, else null (also when bound to every click).
    Button* button() const { return id_ != 0 ? button_.get() : nullptr; }
    bool bound() const;

private:
    Ref<Button> button_;
    UiSystem* ui_ = nullptr;
    std::weak_ptr<const void> uiLife_;  // expires with the service
    int id_ = 0;
};

}  // namespace host::ui
