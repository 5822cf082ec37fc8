/*
 * Fetches the monster's agent and animation component from its own object and declares which
 * components that object needs.
 */
#include "player/player_component.h"

#include "host/core/game_object.h"
#include "player/hideable_component.h"

namespace Orvane {

void PlayerComponent::InitializeVariables() {
    _navAgent = &gameObject().requireComponent<host::nav::NavigationAgent>();
    // Copied once per call: a later change to _maxSpeed shows in MaxSpeed() but does not by itself
    // reach the agent.
    _navAgent->speed = _maxSpeed;
    AnimComponent = &gameObject().requireComponent<PlayerAnimComponent>();
    IsMoving = false;
}

void PlayerComponent::reflect(host::data::ClassBuilder<PlayerComponent>& b) {
    // The Orvane:: is needed: inside this class the plain name HideableComponent means the link
    // member, not the class.
    b.needs<host::nav::NavigationAgent>()
        .needs<PlayerAnimComponent>()
        .needs<Orvane::HideableComponent>();
    b.field("_maxSpeed", &PlayerComponent::_maxSpeed)
        .field("AnimComponent", &PlayerComponent::AnimComponent)
        .field("IsMoving", &PlayerComponent::IsMoving);
}

}  // namespace Orvane
