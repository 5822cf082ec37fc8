// The mobs' animation parameters: MobsAnimationLoadingSystem binds every mob's animator;
// MobsMoveAnimationSystem sets the walk flag each frame from the wander phase (walking, or
// on the way to wreck a place) rather than from the agent's velocity.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"

namespace Orvane {

class MobsAnimationLoadingSystem : public GameSystem, public IIniting {
    HOST_COMPONENT(MobsAnimationLoadingSystem)
    // InitializeVariables on every active PeacefulMobAnimComponent of the scene.
    void OnInit() override;
};

class MobsMoveAnimationSystem : public GameSystem, public IUpdating {
    HOST_COMPONENT(MobsMoveAnimationSystem)
    // Walk on while moving or going to wreck, off while waiting, else as it was.
    void OnUpdate() override;
};

}  // namespace Orvane
