#include "settings/register.h"

#include "framework/game_system.h"
#include "settings/pause_buttons.h"
#include "settings/pause_system.h"
#include "settings/setting_buttons.h"
#include "settings/sound_systems.h"

namespace Orvane::settings {

void registerClasses(host::data::Registry& r) {
    r.addComponent<PauseButton>();
    r.addComponent<ClosePauseButton>();
    r.addComponent<PauseScreen>();
    r.addComponent<SettingToggleButton>("SettingToggleButton");
    r.addComponent<SoundButton, SettingToggleButton>();
    r.addComponent<VibroButton, SettingToggleButton>();
    r.addComponent<PauseSystem, GameSystem>();
    r.addComponent<SoundTurningLoading, GameSystem>();
    r.addComponent<SoundOnOffSystem, GameSystem>();
}

}  // namespace Orvane::settings
