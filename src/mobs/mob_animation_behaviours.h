// The animator-state behaviours that tell a mob its angry or destroy animation is over: each
// exit of the state they sit on calls the PeacefulMobComponent of the animator's object once.
#pragma once

#include <string_view>

#include "framework/link.h"
#include "host/anim/state_behaviour.h"

namespace Orvane {

class PeacefulMobComponent;

// Shared by the two behaviours: the mob of the animator's object, looked up on first use.
class MobStateBehaviour : public host::anim::StateBehaviour {
public:
    Link<PeacefulMobComponent> mobComponent;
    bool didGetMobComponent = false;

protected:
    // Throws when the animator's object carries no PeacefulMobComponent.
    PeacefulMobComponent& Mob(host::anim::Animator& animator);
};

class AngryAnimationEndsBehaviour : public MobStateBehaviour {
public:
    static constexpr const char* kClassName = "AngryAnimationEndsBehaviour";
    void onStateExit(host::anim::Animator& animator, std::string_view stateName) override;
};

class DestroyAnimationEndBehaviour : public MobStateBehaviour {
public:
    static constexpr const char* kClassName = "DestroyAnimationEndBehaviour";
    void onStateExit(host::anim::Animator& animator, std::string_view stateName) override;
};

}  // namespace Orvane
