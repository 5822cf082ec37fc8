// PlayerAnimComponent: drives the monster's walk through a bool parameter of its animator.
#pragma once

#include <string>

#include "host/anim/animator.h"
#include "host/core/component.h"
#include "host/data/registry.h"

namespace Orvane {

class PlayerAnimComponent : public host::Component {
    HOST_COMPONENT(PlayerAnimComponent)

    // Takes the animator on the same object; throws when there is none.
    void InitializeVariables();
    void StartWalkAnimation();
    void StopWalkAnimation();

    static void reflect(host::data::ClassBuilder<PlayerAnimComponent>& b);

    // Name of the animator's bool parameter that plays the walk; level data.
    std::string _walkAnimName;

private:
    host::anim::Animator& animator() const;

    host::Ref<host::anim::Animator> _animator;
};

}  // namespace Orvane
