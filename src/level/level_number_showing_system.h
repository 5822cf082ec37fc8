// LevelNumberShowingSystem: on entering its state, writes the player's level number ("Level 3")
// into the start screen's and the HUD's level texts, and the level's goal ("Scare 3 in 1:40")
// into the goal texts.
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
// format with every "{0}" replaced by the people to scare and every "{1}" by the time limit
// as the timer shows it.
std::string FormatLevelGoal(const std::string& format, int mobsToScare, float timeToLose);

class LevelNumberShowingSystem : public GameSystem, public IIniting {
    HOST_COMPONENT(LevelNumberShowingSystem)
    // Texts that are not set are skipped.
    void OnInit() override;

    static void reflect(host::data::ClassBuilder<LevelNumberShowingSystem>& b) {
        b.field("_levelTexts", &LevelNumberShowingSystem::_levelTexts)
            .field("_format", &LevelNumberShowingSystem::_format)
            .field("_goalTexts", &LevelNumberShowingSystem::_goalTexts)
            .field("_goalFormat", &LevelNumberShowingSystem::_goalFormat);
    }

    std::vector<host::Ref<host::ui::Text>> _levelTexts;  // level data
    std::string _format = "Level {0}";
    std::vector<host::Ref<host::ui::Text>> _goalTexts;  // level data
    std::string _goalFormat = "Scare {0} in {1}";
};

}  // namespace Orvane
