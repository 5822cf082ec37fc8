/*
 * Makes the settings classes known to the class registry, widgets through addComponent and game
 * systems through addSystem. The sound and vibration switches also name their shared base.
 */
#include "settings/register.h"

#include "framework/system_registration.h"
#include "settings/button_click_sound.h"
#include "settings/music_system.h"
#include "settings/pause_buttons.h"
#include "settings/pause_system.h"
#include "settings/setting_buttons.h"
#include "settings/sound_systems.h"

namespace Orvane::settings {

void registerClasses(host::data::Registry& r) {
    addComponent<PauseButton>(r);
    addComponent<ClosePauseButton>(r);
    addComponent<PauseScreen>(r);
    // Abstract and without a HOST_COMPONENT line, this base is the one entry here given its name
    // explicitly.
    addComponent<SettingToggleButton>(r, "SettingToggleButton");
    addComponent<SoundButton, SettingToggleButton>(r);
    addComponent<VibroButton, SettingToggleButton>(r);
    addSystem<PauseSystem>(r);
    addSystem<SoundTurningLoading>(r);
    addSystem<SoundOnOffSystem>(r);
    addSystem<MusicSystem>(r);
    addComponent<ButtonClickSound>(r);
}

}  // namespace Orvane::settings
