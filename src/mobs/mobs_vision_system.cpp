/*
 * Turns noticing the monster into a flight. For each mob free to react, the step asks the mob's
 * senses about the player's transform, draws a destination on the navigation mesh and hands it to
 * StartRunning. That call sets the flag IsRunning reads, so a fleeing mob is passed over on later
 * steps until its own update ends the flight. The player and the mobs must be set up before the
 * first step that finds a mob in the list.
 */
#include "mobs/mobs_vision_system.h"

#include "framework/errors.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "host/core/engine.h"
#include "host/haptics/haptics.h"
#include "host/nav/navigation_world.h"
#include "mobs/peaceful_mob_component.h"
#include "player/hideable_component.h"
#include "player/player_component.h"

namespace Orvane {

namespace {

// Reach of the mesh query around a candidate, in scene units. It does not depend on the mob's run
// radius, so a snapped point may lie outside the disc.
constexpr float kRunPointSearchDistance = 1000;

}  // namespace

void MobsVisionSystem::OnFixedUpdate() {
    if (game->PeacefulMobList.empty()) return;
    PlayerComponent* monster = game->Player.get();
    if (!monster) throw BrokenInvariant("MobsVisionSystem: no player loaded before it");
    HideableComponent* hideable = monster->HideableComponent.get();
    if (!hideable)
        throw BrokenInvariant("MobsVisionSystem: the player " + monster->gameObject().path() +
                              " has no HideableComponent");
    host::Transform& target = monster->transform();
    for (auto& link : game->PeacefulMobList) {
        PeacefulMobComponent* mob = link.get();
        if (!mob || mob->IsScared) continue;
        // Hiding only prevents new sightings; a flight already under way goes on.
        if (hideable->IsHiding) continue;
        if (mob->IsRunning() || mob->IsAngry) continue;
        VisabilityComponent* senses = mob->VisabilityComponent.get();
        if (!senses)
            throw BrokenInvariant("MobsVisionSystem: " + mob->gameObject().path() +
                                  " is not initialised; PeacefulMobsLoadingSystem must run first");
        // Feeling is asked only when sight fails, so this one flag is enough to name the sense in
        // the trace.
        const bool seen = senses->CanSee(target);
        if (!seen && !senses->CanFeel(target)) continue;
        mob->StartRunning(GetRunDestinationPosition(*mob));
        engine().trace().emit("spotted", {}, [&] {
            return nlohmann::json{{"object", mob->gameObject().path()},
                                  {"sense", seen ? "sight" : "feel"}};
        });
        if (_spottedCue) _spottedCue->Play(player->IsSoundOn);
        if (player->IsVibroOn) engine().services().get<host::haptics::Haptics>().rigidImpact();
    }
}

host::Vec3 MobsVisionSystem::GetRunDestinationPosition(const PeacefulMobComponent& mob) {
    const host::Vec3 at = mob.transform().position();
    const float radius = mob.MaxRunDistance();
    // This draw is the first pass, which is why the loop starts at 1: a setting of 10 gives 1 + 9
    // draws, and 0 still gives this one.
    host::Vec3 best = RandomRunPoint(at, radius);
    float bestDistance = host::Vec3::distance(best, at);
    for (int i = 1; i < _randomPointPassesNumber; ++i) {
        const host::Vec3 point = RandomRunPoint(at, radius);
        const float distance = host::Vec3::distance(point, at);
        if (distance > bestDistance) {
            best = point;
            bestDistance = distance;
        }
    }
    return best;
}

host::Vec3 MobsVisionSystem::RandomRunPoint(host::Vec3 mobPosition, float radius) {
    // The disc lies flat at the mob's height. With c = (0.5, -0.5), radius 100 and the mob at (10,
    // 2, 5), the candidate is (60, 2, -45).
    const host::Vec2 c = engine().random().insideUnitCircle();
    const host::Vec3 candidate{mobPosition.x + c.x * radius, mobPosition.y + 0 * radius,
                               mobPosition.z + c.y * radius};
    host::nav::NavMeshHit hit;
    // Success is not looked at: a failed query reports its own position and the flight
    // heads there.
    (void)engine().services().get<host::nav::NavigationWorld>().samplePosition(
        candidate, hit, kRunPointSearchDistance, host::nav::kAllAreas);
    return hit.position;
}

}  // namespace Orvane
