// TryAgainSystem: on entering the lose state, wires the try-again button to a restart of the
// same level and reports the level failed.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"
#include "host/core/object.h"
#include "host/data/registry.h"
#include "level/try_again_button.h"

namespace Orvane {

class TryAgainSystem : public GameSystem, public IIniting {
    HOST_COMPONENT(TryAgainSystem)
    // Throws when the scene has no TryAgainButton, or it has no Button beside it.
    void OnInit() override;
    // Restarts with the level index unchanged.
    void TryAgain();

    static void reflect(host::data::ClassBuilder<TryAgainSystem>& b) {
        b.needs<TryAgainButton>(host::data::PartPlace::File);
    }

private:
    // The button of the last OnInit and its subscription, dropped by the next.
    host::Ref<TryAgainButton> button_;
    int subscription_ = 0;
};

}  // namespace Orvane
