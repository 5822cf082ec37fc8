// PauseSystem: wires the pause, close and the two setting buttons, opens and closes the pause
// screen (a time-scale hold of 0 while it is shown, lifted after), and flips the two switches
// in the player record.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"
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

    static void reflect(host::data::ClassBuilder<PauseSystem>& b);

    host::Ref<PauseScreen> _pauseScreen;
    host::Ref<PauseButton> _pauseButton;
    host::Ref<VibroButton> _vibroButton;
    host::Ref<SoundButton> _soundButton;
    host::Ref<ClosePauseButton> _closePauseButton;

private:
    // Subscriptions of the last OnInit, dropped by the next so a re-entered state does not
    // handle each press twice.
    void Unsubscribe();
    int pauseSub_ = 0, closeSub_ = 0, vibroSub_ = 0, soundSub_ = 0;
};

}  // namespace Orvane
