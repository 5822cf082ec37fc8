/*
 * Turns the zero-based CurrentLevelIndex into a one-based number, formats it once and writes the
 * same string to each text that is set.
 */
#include "level/level_number_showing_system.h"

namespace Orvane {

int DisplayedLevelNumber(const PlayerData& player) {
    return player.CurrentLevelIndex + 1;
}

std::string FormatLevelNumber(const std::string& format, int number) {
    static constexpr std::string_view kSlot = "{0}";
    const std::string digits = std::to_string(number);
    std::string out;
    std::size_t from = 0;
    // The search runs over format, not out, so inserted digits are never rescanned. A format
    // without the slot is copied unchanged.
    for (std::size_t at = format.find(kSlot); at != std::string::npos;
         at = format.find(kSlot, from)) {
        out.append(format, from, at - from);
        out += digits;
        from = at + kSlot.size();
    }
    out.append(format, from);
    return out;
}

void LevelNumberShowingSystem::OnInit() {
    const std::string text = FormatLevelNumber(_format, DisplayedLevelNumber(*player));
    for (const auto& t : _levelTexts)
        if (t) t->text = text;
}

}  // namespace Orvane
