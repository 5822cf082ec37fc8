// ScaredMobsShowingSystem: builds the face row for the current level's target on entering
// its state, then keeps it in step with the scare count each frame.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"
#include "level/mobs_showing_screen.h"

namespace Orvane {

class ScaredMobsShowingSystem : public GameSystem, public IIniting, public IUpdating {
    HOST_COMPONENT(ScaredMobsShowingSystem)
    // One face per mob of the level's MobsToScareForWin. Throws when the screen is not set
    // or the current level is not in the level list.
    void OnInit() override;
    void OnUpdate() override;

    static void reflect(host::data::ClassBuilder<ScaredMobsShowingSystem>& b) {
        b.field("_mobsShowingScreen", &ScaredMobsShowingSystem::_mobsShowingScreen).required();
    }

    host::Ref<MobsShowingScreen> _mobsShowingScreen;  // level data

private:
    MobsShowingScreen& screen() const;
};

}  // namespace Orvane
