// PauseSystem: wires the pause, close and the two setting buttons, opens and closes the pause
// screen (a time-scale hold of 0 while it is shown, lifted after), and flips the two switches
// in the player record. Where the screen has them, it also restarts the level, goes back to
// the level map (once the tutorial is done) and steps the volume (the audio service's player
// volume, which the program keeps in settings.json).
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"
#include "host/ui/button.h"
#include "host/ui/click_binding.h"
#include "host/ui/slider.h"
#include "host/ui/text.h"

#include <string>
#include "settings/pause_buttons.h"
#include "settings/setting_buttons.h"

namespace Orvane {

class PauseSystem : public GameSystem, public IIniting {
    HOST_COMPONENT(PauseSystem)
    // Hides the pause screen and wires the buttons; throws when one is not set.
    void OnInit() override;
    void ChangePauseScreenState();
    void ChangeSoundState();
    void ChangeVibroState();
    // Plays the level again from its start (as trying again after a loss does).
    void RestartLevel();
    // Leaves the level for the level map on a fresh start screen.
    void BackToMap();
    // Raises or lowers the volume by steps of _volumeStep, within 0 to 1.
    void ChangeVolume(int steps);

    static void reflect(host::data::ClassBuilder<PauseSystem>& b);

    host::Ref<PauseScreen> _pauseScreen;
    host::Ref<PauseButton> _pauseButton;
    host::Ref<VibroButton> _vibroButton;
    host::Ref<SoundButton> _soundButton;
    host::Ref<ClosePauseButton> _closePauseButton;
    // May be empty: a screen without them has none of these.
    host::Ref<host::ui::Button> _restartButton;
    host::Ref<host::ui::Button> _mapButton;
    host::Ref<host::ui::Button> _volumeDownButton;
    host::Ref<host::ui::Button> _volumeUpButton;
    host::Ref<host::ui::Slider> _volumeBar;
    host::Ref<host::ui::Text> _volumeText;
    std::string _volumeFormat = "{0}%";  // {0}: the volume in percent
    float _volumeStep = 0.1f;

private:
    // Subscriptions of the last OnInit, dropped by the next so a re-entered state does not
    // handle each press twice.
    void Unsubscribe();
    int pauseSub_ = 0, closeSub_ = 0, vibroSub_ = 0, soundSub_ = 0;
    void ShowVolume();
    host::ui::ClickBinding restartClick_, mapClick_, volumeDownClick_, volumeUpClick_;
};

}  // namespace Orvane
