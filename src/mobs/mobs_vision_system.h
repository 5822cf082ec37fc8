// MobsVisionSystem: each physics step, every mob that is neither scared, fleeing nor angry
// looks for the monster (sight, then feel) unless it hides; a mob that notices it flees to
// the farthest of a few random points of the navigation mesh around it, and the spotted cue
// tells the player.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"
#include "host/core/math.h"
#include "mobs/spotted_cue.h"

namespace Orvane {

class PeacefulMobComponent;

class MobsVisionSystem : public GameSystem, public IFixedUpdating {
    HOST_COMPONENT(MobsVisionSystem)
    void OnFixedUpdate() override;
    // The farthest from the mob (3D) of _randomPointPassesNumber random points of the disc of
    // radius MaxRunDistance around it, each snapped to the navigation mesh; at least one
    // point is tried, and of equally far points the earlier wins. World space.
    host::Vec3 GetRunDestinationPosition(const PeacefulMobComponent& mob);

    static void reflect(host::data::ClassBuilder<MobsVisionSystem>& b) {
        // Each pass a query of the navigation mesh, all in one frame.
        b.field("_randomPointPassesNumber", &MobsVisionSystem::_randomPointPassesNumber)
            .range(0, 1000)
            .field("_spottedCue", &MobsVisionSystem::_spottedCue);
    }

    int _randomPointPassesNumber = 10;  // level data
    host::Ref<SpottedCue> _spottedCue;  // level data, may be unset: played when a mob notices

private:
    host::Vec3 RandomRunPoint(host::Vec3 mobPosition, float radius);
};

}  // namespace Orvane
