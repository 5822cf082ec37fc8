// The pause screen's two switches. Each shows an on or off picture for the state it holds and
// swaps it on every press before telling its listeners.
#pragma once

#include <memory>

#include "framework/event.h"
#include "host/core/component.h"
#include "host/data/registry.h"
#include "host/ui/click_binding.h"
#include "host/ui/image.h"
#include "host/ui/sprite.h"

namespace Orvane {

// What SoundButton and VibroButton share; they differ only in their event's name.
class SettingToggleButton : public host::Component {
public:
    // Binds ButtonPressed to the Button on the same object (once, however often it is called),
    // takes its Image and shows isOn's picture. Throws when either widget is missing.
    void InitializeValues(bool isOn);
    void ButtonPressed();
    // Shows the other picture and flips _isOn.
    void ChangeSpriteState();
    bool IsOn() const { return _isOn; }

    static void reflect(host::data::ClassBuilder<SettingToggleButton>& b);

    std::shared_ptr<host::ui::Sprite> _onSprite;   // level data
    std::shared_ptr<host::ui::Sprite> _offSprite;  // level data
    bool _isOn = false;

protected:
    SettingToggleButton() = default;
    virtual void RaisePressed() = 0;

    host::Ref<host::ui::Image> _buttonImage;

private:
    host::ui::ClickBinding click_;
};

class SoundButton : public SettingToggleButton {
    HOST_COMPONENT(SoundButton)

    Event<> SoundButtonPressedEvent;

protected:
    void RaisePressed() override { SoundButtonPressedEvent.raise(); }
};

class VibroButton : public SettingToggleButton {
    HOST_COMPONENT(VibroButton)

    Event<> VibroButtonPressedEvent;

protected:
    void RaisePressed() override { VibroButtonPressedEvent.raise(); }
};

}  // namespace Orvane
