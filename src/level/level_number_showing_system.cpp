/*
 * Writes the same number into each level text and the same goal into each goal text. The number
 * comes from the player's index alone, while the goal needs the level's template.
 */
#include "level/level_number_showing_system.h"

#include <array>

#include "level/current_level.h"
#include "level/show_timer_system.h"
#include "level/text_slots.h"

namespace Orvane {

int DisplayedLevelNumber(const PlayerData& player) {
    return player.CurrentLevelIndex + 1;
}

std::string FormatLevelNumber(const std::string& format, int number) {
    return FillSlot(format, "{0}", std::to_string(number));
}

std::string FormatLevelGoal(const std::string& format, int mobsToScare, float timeToLose) {
    // FormatTimerText returns the length it wrote, so only that part of the buffer becomes the
    // string.
    std::array<char, 24> time{};
    const std::string limit(time.data(), FormatTimerText(timeToLose, time));
    return FillSlot(FillSlot(format, "{0}", std::to_string(mobsToScare)), "{1}", limit);
}

void LevelNumberShowingSystem::OnInit() {
    const std::string text = FormatLevelNumber(_format, DisplayedLevelNumber(*player));
    for (const auto& t : _levelTexts)
        if (t) t->text = text;
    // Without goal texts the level isn't looked up, so CurrentLevel can't throw here.
    if (_goalTexts.empty()) return;
    const LevelComponent& level = CurrentLevel(config.get(), *player, "LevelNumberShowingSystem");
    const std::string goal =
        FormatLevelGoal(_goalFormat, level.MobsToScareForWin, level.TimeToLose);
    for (const auto& t : _goalTexts)
        if (t) t->text = goal;
}

}  // namespace Orvane
