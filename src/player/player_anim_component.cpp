/*
 * Turns the walk on and off by setting one bool parameter of the animator. Both setters reach it
 * through animator(), which throws while the link is empty, so InitializeVariables must run first.
 */
#include "player/player_anim_component.h"

#include "framework/errors.h"
#include "host/anim/parameter_check.h"
#include "host/core/game_object.h"

namespace Orvane {

void PlayerAnimComponent::InitializeVariables() {
    _animator = &gameObject().requireComponent<host::anim::Animator>();
}

void PlayerAnimComponent::StartWalkAnimation() {
    animator().setBool(_walkAnimName, true);
}

void PlayerAnimComponent::StopWalkAnimation() {
    animator().setBool(_walkAnimName, false);
}

host::anim::Animator& PlayerAnimComponent::animator() const {
    if (!_animator)
        throw BrokenInvariant("PlayerAnimComponent on " + gameObject().path() +
                              " has no animator: InitializeVariables has not run");
    return *_animator;
}

void PlayerAnimComponent::reflect(host::data::ClassBuilder<PlayerAnimComponent>& b) {
    b.needs<host::anim::Animator>();
    // The name is plain text in the level data, so the field's type cannot tell whether it fits
    // the animator; the attached check covers that.
    b.field("_walkAnimName", &PlayerAnimComponent::_walkAnimName)
        .checkedBy(host::anim::namesBoolParameter);
}

}  // namespace Orvane
