// HidePlacePointersOffSystem: when a level has ended, takes every hide place's pointer away,
// so no marker stands over the win or lose panel.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"

namespace Orvane {

class HidePlacePointersOffSystem : public GameSystem, public IIniting {
    HOST_COMPONENT(HidePlacePointersOffSystem)
    void OnInit() override;

    static void reflect(host::data::ClassBuilder<HidePlacePointersOffSystem>&) {}
};

}  // namespace Orvane
