/*
 * Works out why a level was lost from its hide places alone, and turns an outcome into a title and
 * message. The clock is not read here: one place left standing means the time ran out, while an
 * empty list counts as wrecked. Title and message are picked separately, so a level may set one
 * and keep the default for the other.
 */
#include "level/level_outcome.h"

#include "hideplaces/hide_place_component.h"
#include "level/level_end_texts.h"

namespace Orvane {

bool AnyHidePlaceStanding(const GameData& game) {
    for (const auto& place : game.HidePlaceList)
        if (place && !place->IsDestroyed) return true;
    return false;
}

LevelOutcome LossOutcome(const GameData& game) {
    return AnyHidePlaceStanding(game) ? LevelOutcome::TimeUp : LevelOutcome::Wrecked;
}

OutcomeTexts TextsFor(LevelOutcome outcome, const LevelEndTexts* texts) {
    namespace d = end_text_defaults;
    auto pick = [texts](std::string LevelEndTexts::*field, const char* fallback) {
        return texts && !(texts->*field).empty() ? texts->*field : std::string(fallback);
    };
    switch (outcome) {
        case LevelOutcome::Won:
            return {pick(&LevelEndTexts::WinTitle, d::kWinTitle),
                    pick(&LevelEndTexts::WinMessage, d::kWinMessage)};
        case LevelOutcome::TimeUp:
            return {pick(&LevelEndTexts::TimeUpTitle, d::kTimeUpTitle),
                    pick(&LevelEndTexts::TimeUpMessage, d::kTimeUpMessage)};
        // Wrecked shares the return after the switch, which leaves no path without texts.
        case LevelOutcome::Wrecked:
            break;
    }
    return {pick(&LevelEndTexts::WreckedTitle, d::kWreckedTitle),
            pick(&LevelEndTexts::WreckedMessage, d::kWreckedMessage)};
}

}  // namespace Orvane
