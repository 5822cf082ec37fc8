// The sound switch applied to the global listener volume (1 on, 0 off): SoundTurningLoading
// once when its state is entered, SoundOnOffSystem every frame (so a toggle while paused
// mutes at once).
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"

namespace Orvane {

class SoundTurningLoading : public GameSystem, public IIniting {
    HOST_COMPONENT(SoundTurningLoading)
    void OnInit() override;
};

class SoundOnOffSystem : public GameSystem, public IUpdating {
    HOST_COMPONENT(SoundOnOffSystem)
    void OnUpdate() override;
};

}  // namespace Orvane
