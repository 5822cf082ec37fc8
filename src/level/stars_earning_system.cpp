/*
 * Gathers the finished play into a StarPlay, has EarnStars judge it once, and hands that one
 * result to the win screen, the stored best and the trace, so the three agree.
 */
#include "level/stars_earning_system.h"

#include <algorithm>

#include "framework/game_data.h"
#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "level/best_stars.h"
#include "level/current_level.h"

namespace Orvane {

void StarsEarningSystem::reflect(host::data::ClassBuilder<StarsEarningSystem>& b) {
    b.field("_stars", &StarsEarningSystem::_stars)
        .field("_litColor", &StarsEarningSystem::_litColor)
        .field("_dimColor", &StarsEarningSystem::_dimColor)
        .field("_lines", &StarsEarningSystem::_lines)
        .field("_earnedColor", &StarsEarningSystem::_earnedColor)
        .field("_missedColor", &StarsEarningSystem::_missedColor);
}

void StarsEarningSystem::OnInit() {
    const LevelComponent& level = CurrentLevel(config.get(), *player, "StarsEarningSystem");
    StarPlay play;
    play.timeLimit = game->TimeToLose;
    // Goes negative if the clock has run past the limit; the time goal treats that as 0, but the
    // trace below records the raw value.
    play.timeLeft =
        game->TimeToLose - (static_cast<float>(engine().time().levelTime) - game->StartGameTime);
    play.wrecked = WreckedHidePlaces(*game);
    // The rule sits on the level's own object; a level without one gives null, which RuleOf turns
    // into the defaults.
    earned_ = EarnStars(play, RuleOf(level.gameObject().getComponent<LevelStarRule>()));

    // Lit by count, not by goal: with the wreck goal missed and the time goal met, stars 0 and 1
    // light and star 2 stays dim.
    for (std::size_t i = 0; i < _stars.size(); ++i)
        if (_stars[i]) _stars[i]->color = int(i) < earned_.stars ? _litColor : _dimColor;
    // Here the index is the goal, so text 1 tells of the wrecked places; texts beyond the three
    // lines are left untouched.
    for (std::size_t i = 0; i < _lines.size() && i < earned_.lines.size(); ++i) {
        if (!_lines[i]) continue;
        const StarLine& line = earned_.lines[i];
        // A mark as well as a colour, so earned and missed read apart without colour.
        _lines[i]->text = (line.earned ? "\u2713 " : "\u2717 ") + line.reason;
        _lines[i]->color = line.earned ? _earnedColor : _missedColor;
    }

    BestStars::Of(engine()).Keep(player->CurrentLevelIndex, earned_.stars);

    engine().trace().emit("stars", {}, [&] {
        nlohmann::json earned = nlohmann::json::array();
        for (const StarLine& line : earned_.lines) earned.push_back(line.earned);
        return nlohmann::json{{"level", player->CurrentLevelIndex},
                              {"stars", earned_.stars},
                              {"earned", earned},
                              {"timeLeft", play.timeLeft},
                              {"wrecked", play.wrecked}};
    });
}

}  // namespace Orvane
