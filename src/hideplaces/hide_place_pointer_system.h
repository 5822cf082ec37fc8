// HidePlacePointerSystem: each frame, every intact hide place within _appearDistance of the
// monster shows its pointer while the monster is outside and nobody is angry (no one can hide
// then); the others hide theirs.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"

namespace Orvane {

class HidePlacePointerSystem : public GameSystem, public IUpdating {
    HOST_COMPONENT(HidePlacePointerSystem)
    void OnUpdate() override;

    static void reflect(host::data::ClassBuilder<HidePlacePointerSystem>& b) {
        b.field("_appearDistance", &HidePlacePointerSystem::_appearDistance);
    }

    // Scene units, measured in all three axes between the place and the monster.
    float _appearDistance = 7;
};

}  // namespace Orvane
