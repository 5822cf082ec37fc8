// The stars a won level earns: one for the win, one for keeping the hide places whole (at most
// the rule's number wrecked), one for winning with the rule's share of the time left; each
// with the line the win screen shows for it, earned or missed.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/game_data.h"
#include "level/level_star_rule.h"

namespace Orvane {

inline constexpr int kMaxStars = 3;

// What a win is judged on.
struct StarPlay {
    float timeLeft = 0;   // seconds of the time limit left at the win
    float timeLimit = 0;  // the level's time limit, seconds
    std::int32_t wrecked = 0;
};

struct StarRule {
    std::int32_t wreckedAtMost = LevelStarRule::kWreckedAtMost;
    float timeLeftAtLeast = LevelStarRule::kTimeLeftAtLeast;
};

struct StarLine {
    bool earned = false;
    std::string reason;  // says what was asked and how the level went
};

struct StarResult {
    int stars = 0;  // 1 to kMaxStars
    std::array<StarLine, kMaxStars> lines;
};

// The level's own rule, or the defaults when it has none.
StarRule RuleOf(const LevelStarRule* rule);
// The stars of a won level.
StarResult EarnStars(const StarPlay& play, const StarRule& rule);
// How many of the level's hide places are wrecked (or gone).
std::int32_t WreckedHidePlaces(const GameData& game);

}  // namespace Orvane
