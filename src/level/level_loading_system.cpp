/*
 * Instantiates the current level's template at the template's own position and rotation, seeds the
 * shared game record from that copy and reports the start to analytics. The lose rule later reads
 * TimeToLose and the face row reads ScaredMobs, so both are set on entering the state.
 */
#include "level/level_loading_system.h"

#include "framework/game_config.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "host/core/engine.h"
#include "host/core/scene.h"
#include "host/haptics/haptics.h"
#include "host/sdk/analytics.h"
#include "level/current_level.h"
#include "level/progression.h"

namespace Orvane {

void LevelLoadingSystem::OnInit() {
    const LevelComponent* level = &CurrentLevel(config.get(), *player, "LevelLoadingSystem");

    const host::Transform& t = level->transform();
    host::GameObject* copy = scene().instantiate(level->gameObject(), t.position(), t.rotation());
    game->TimeToLose = copy->requireComponent<LevelComponent>().TimeToLose;
    // Counting starts from zero for this level; a leftover count would turn faces in the row at
    // once.
    game->ScaredMobs = 0;

    auto& analytics = engine().services().get<host::sdk::Analytics>();
    analytics.designEvent("level start");
    analytics.progressionEvent(host::sdk::ProgressionStatus::Start, LevelProgression(*player));
}

void LevelLoadingSystem::NonCallabeMethodForInitializingVibrationForPermission() {
    auto& haptics = engine().services().get<host::haptics::Haptics>();
    haptics.vibrate();
    haptics.stopAll();
}

}  // namespace Orvane
