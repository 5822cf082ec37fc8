// PlayerComponent: the player's monster. Holds its top speed and, once InitializeVariables
// has run, its navigation agent and animation component; IsMoving says whether the last
// movement frame moved it.
#pragma once

#include "framework/link.h"
#include "host/core/component.h"
#include "host/data/registry.h"
#include "host/nav/navigation_agent.h"
#include "player/player_anim_component.h"

namespace Orvane {

class HideableComponent;

class PlayerComponent : public host::Component {
    HOST_COMPONENT(PlayerComponent)

    // Takes the agent and the animation component from the same object; sets the agent's
    // speed to MaxSpeed and IsMoving to false. Throws when either is missing.
    void InitializeVariables();
    // Scene units per second.
    float MaxSpeed() const { return _maxSpeed; }
    host::nav::NavigationAgent* NavAgent() const { return _navAgent.get(); }

    static void reflect(host::data::ClassBuilder<PlayerComponent>& b);

    // On the same object; filled by the player loading.
    Link<Orvane::HideableComponent> HideableComponent;
    host::Ref<PlayerAnimComponent> AnimComponent;
    bool IsMoving = false;

    float _maxSpeed = 0;  // level data

private:
    host::Ref<host::nav::NavigationAgent> _navAgent;
};

}  // namespace Orvane
