// MonsterAppearSystem: each frame, brings out every hideable asked to come out (IsAppearing):
// at its place's exit point (x and z; it keeps its own height), facing the exit's way, in a
// puff, with the highlight and the disc gone and the joystick back for the player's monster.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"

namespace Orvane {

class MonsterAppearSystem : public GameSystem, public IUpdating {
    HOST_COMPONENT(MonsterAppearSystem)
    void OnUpdate() override;
};

}  // namespace Orvane
