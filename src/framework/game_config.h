// The configuration assets: GameConfig with its ordered levels (LevelContainer), and
// LevelComponent, the settings on the root of each level template.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/core/component.h"
#include "host/data/registry.h"
#include "host/render/material.h"

namespace Orvane {

class LevelComponent : public host::Component {
    HOST_COMPONENT(LevelComponent)

    float TimeToLose = 0;  // seconds
    std::int32_t MobsToScareForWin = 0;
    bool IsTutorial = false;

    static void reflect(host::data::ClassBuilder<LevelComponent>& b) {
        // Less than a second is lost before a player can move; more than an hour is a slip.
        b.field("TimeToLose", &LevelComponent::TimeToLose).required().range(1, 3600);
        // One face on the screen for each; never more than the people a level holds.
        b.field("MobsToScareForWin", &LevelComponent::MobsToScareForWin).required().range(0, 100);
        b.field("IsTutorial", &LevelComponent::IsTutorial);
    }
};

class LevelContainer : public host::data::Asset {
public:
    static constexpr const char* kClassName = "LevelContainer";

    // Level template roots in play order; PlayerData::CurrentLevelIndex indexes it.
    std::vector<host::Ref<LevelComponent>> Levels;

    static void reflect(host::data::ClassBuilder<LevelContainer>& b) {
        b.field("Levels", &LevelContainer::Levels);
    }
};

class GameConfig : public host::data::Asset {
public:
    static constexpr const char* kClassName = "GameConfig";

    std::shared_ptr<Orvane::LevelContainer> LevelContainer;
    // The hide-place highlight material; its class is the renderer's material asset.
    std::shared_ptr<host::render::Material> HighlightingMaterial;

    static void reflect(host::data::ClassBuilder<GameConfig>& b) {
        b.field("LevelContainer", &GameConfig::LevelContainer).required();
        b.field("HighlightingMaterial", &GameConfig::HighlightingMaterial);
    }
};

}  // namespace Orvane
