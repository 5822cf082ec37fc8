#include "level/level_number_showing_system.h"

#include <array>

#include "level/current_level.h"
#include "level/show_timer_system.h"

namespace Orvane {

int DisplayedLevelNumber(const PlayerData& player) {
    return player.CurrentLevelIndex + 1;
}

namespace {

// format with every slot replaced by value.
std::string Fill(const std::string& format, std::string_view slot, const std::string& value) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = format.find(slot); at != std::string::npos;
         at = format.find(slot, from)) {
        out.append(format, from, at - from);
        out += value;
        from = at + slot.size();
    }
    out.append(format, from);
    return out;
}

}  // namespace

std::string FormatLevelNumber(const std::string& format, int number) {
    return Fill(format, "{0}", std::to_string(number));
}

std::string FormatLevelGoal(const std::string& format, int mobsToScare, float timeToLose) {
    std::array<char, 24> time{};
    const std::string limit(time.data(), FormatTimerText(timeToLose, time));
    return Fill(Fill(format, "{0}", std::to_string(mobsToScare)), "{1}", limit);
}

void LevelNumberShowingSystem::OnInit() {
    const std::string text = FormatLevelNumber(_format, DisplayedLevelNumber(*player));
    for (const auto& t : _levelTexts)
        if (t) t->text = text;
    if (_goalTexts.empty()) return;
    const LevelComponent& level = CurrentLevel(config.get(), *player, "LevelNumberShowingSystem");
    const std::string goal =
        FormatLevelGoal(_goalFormat, level.MobsToScareForWin, level.TimeToLose);
    for (const auto& t : _goalTexts)
        if (t) t->text = goal;
}

}  // namespace Orvane
