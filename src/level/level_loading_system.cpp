#include "level/level_loading_system.h"

#include <fmt/format.h>

#include <stdexcept>

#include "framework/game_config.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "host/core/engine.h"
#include "host/core/scene.h"
#include "host/haptics/haptics.h"
#include "host/sdk/analytics.h"
#include "level/progression.h"

namespace Orvane {

void LevelLoadingSystem::OnInit() {
    if (!config || !config->LevelContainer)
        throw std::runtime_error("LevelLoadingSystem: the configuration has no LevelContainer");
    const auto& levels = config->LevelContainer->Levels;
    const int index = player->CurrentLevelIndex;
    if (index < 0 || index >= static_cast<int>(levels.size()))
        throw std::out_of_range(
            fmt::format("LevelLoadingSystem: CurrentLevelIndex {} is outside the {} levels of {}",
                        index, levels.size(), config->LevelContainer->assetPath));
    const LevelComponent* level = levels[index].get();
    if (!level)
        throw std::runtime_error(fmt::format("LevelLoadingSystem: level {} is not set", index));

    const host::Transform& t = level->transform();
    host::GameObject* copy = scene().instantiate(level->gameObject(), t.position(), t.rotation());
    game->TimeToLose = copy->requireComponent<LevelComponent>().TimeToLose;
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
