// LevelNumberShowingSystem: on entering its state, writes the player's level number ("Level 3")
// into the start screen's and the HUD's level texts.
#pragma once

#include <string>
#include <vector>

#include "framework/game_system.h"
#include "framework/player_data.h"
#include "framework/system_roles.h"
#include "host/ui/text.h"

namespace Orvane {

// The level number a player sees: levels count from 1 in the order they are reached.
int DisplayedLevelNumber(const PlayerData& player);
// format with every "{0}" replaced by number.
std::string FormatLevelNumber(const std::string& format, int number);

class LevelNumberShowingSystem : public GameSystem, public IIniting {
    HOST_COMPONENT(LevelNumberShowingSystem)
    // Texts that are not set are skipped.
    void OnInit() override;

    static void reflect(host::data::ClassBuilder<LevelNumberShowingSystem>& b) {
        b.field("_levelTexts", &LevelNumberShowingSystem::_levelTexts)
            .field("_format", &LevelNumberShowingSystem::_format);
    }

    std::vector<host::Ref<host::ui::Text>> _levelTexts;  // level data
    std::string _format = "Level {0}";
};

}  // namespace Orvane
