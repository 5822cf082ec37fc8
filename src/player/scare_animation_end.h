// ScareAnimationEnd: the behaviour on the scare state of a hide place's scare animation.
// When the animator leaves that state, the mobs it scared pass out and the monster is asked
// to come out.
#pragma once

#include <string_view>

#include "host/anim/state_behaviour.h"
#include "player/scare_anim_component.h"

namespace Orvane {

class ScareAnimationEnd : public host::anim::StateBehaviour {
public:
    static constexpr const char* kClassName = "ScareAnimationEnd";

    // Throws when the animator's object carries no ScareAnimComponent.
    void onStateExit(host::anim::Animator& animator, std::string_view stateName) override;

    host::Ref<ScareAnimComponent> _scareAnim;  // found on first use
};

}  // namespace Orvane
