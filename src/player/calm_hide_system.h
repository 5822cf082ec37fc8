// CalmHideSystem: nobody can hide while someone is angry, so a monster that walks into a hide
// place then is told why nothing happens, and hides there as soon as the anger is over if it
// still stands inside: what the place's ring promises is what it does.
#pragma once

#include "framework/game_system.h"
#include "framework/link.h"
#include "framework/system_roles.h"
#include "host/core/game_object.h"

namespace Orvane {

class HidePlaceComponent;

class CalmHideSystem : public GameSystem, public IIniting, public IUpdating {
    HOST_COMPONENT(CalmHideSystem)
    // Listens to the monster's touches, once per level; after the player is loaded.
    void OnInit() override;
    // Shows the hint while a refused touch waits; announces the touch again once nobody is
    // angry.
    void OnUpdate() override;

    static void reflect(host::data::ClassBuilder<CalmHideSystem>& b);

    host::Ref<host::GameObject> _angryHint;  // level data, may be unset: shown while it waits

private:
    Link<HidePlaceComponent> refused_;  // the place the monster stands in without hiding
    bool listening_ = false;

    bool AnyoneAngry() const;
    void ShowHint(bool show);
};

}  // namespace Orvane
