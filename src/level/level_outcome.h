// How a level ended, as the win and lose rules decide it; the end screens say it.
#pragma once

#include <string>

#include "framework/game_data.h"

namespace Orvane {

class LevelEndTexts;

enum class LevelOutcome { Won, TimeUp, Wrecked };

// True while at least one hide place of the level stands; one whose object has gone does not.
bool AnyHidePlaceStanding(const GameData& game);
// Why a lost level was lost: with no hide place left standing it was wrecked (that rule wins
// when the time runs out in the same frame), else its time ran out.
LevelOutcome LossOutcome(const GameData& game);

struct OutcomeTexts {
    std::string title, message;
};
// The texts for outcome from the level's own texts, or the defaults (texts null, or a text
// left empty).
OutcomeTexts TextsFor(LevelOutcome outcome, const LevelEndTexts* texts);

}  // namespace Orvane
