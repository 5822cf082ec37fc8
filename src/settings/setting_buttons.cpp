/*
 * Runs an on/off switch: InitializeValues sets the state and picture, then each click swaps both
 * and raises the subclass's event through RaisePressed.
 */
#include "settings/setting_buttons.h"

#include "host/core/game_object.h"

namespace Orvane {

void SettingToggleButton::InitializeValues(bool isOn) {
    _buttonImage = &gameObject().requireComponent<host::ui::Image>();
    click_.bind(gameObject(), [this] { ButtonPressed(); });
    _isOn = isOn;
    _buttonImage->sprite = isOn ? _onSprite : _offSprite;
}

// The flip comes first, so a listener that asks IsOn gets the new state.
void SettingToggleButton::ButtonPressed() {
    ChangeSpriteState();
    RaisePressed();
}

void SettingToggleButton::ChangeSpriteState() {
    // Chosen by the state before the flip: a switch that is on gets the off picture.
    if (_buttonImage) _buttonImage->sprite = _isOn ? _offSprite : _onSprite;
    _isOn = !_isOn;
}

void SettingToggleButton::reflect(host::data::ClassBuilder<SettingToggleButton>& b) {
    b.needs<host::ui::Image>();
    b.field("_onSprite", &SettingToggleButton::_onSprite)
        .field("_offSprite", &SettingToggleButton::_offSprite)
        .field("_isOn", &SettingToggleButton::_isOn);
}

}  // namespace Orvane
