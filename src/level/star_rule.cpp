/*
 * Judges a won level goal by goal and words each outcome. EarnStars fills three lines in a fixed
 * order, the win, the wrecked places and the time left, and the star total is counted from the
 * lines marked earned, so number and texts agree. Times are written by FormatTimerText, the
 * timer's own formatter.
 */
#include "level/star_rule.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

#include "hideplaces/hide_place_component.h"
#include "level/show_timer_system.h"

namespace Orvane {

namespace {

std::string Clock(float seconds) {
    std::array<char, 16> text{};
    return std::string(text.data(), FormatTimerText(seconds, text));
}

std::string Places(std::int32_t n) {
    return fmt::format("{} hiding place{}", n, n == 1 ? "" : "s");
}

StarLine WreckLine(std::int32_t wrecked, std::int32_t atMost) {
    // The goal first, and how the level went when it was missed.
    const bool earned = wrecked <= atMost;
    // A goal of zero gets its own wording: one wrecked place reads "No hiding place wrecked (1
    // was)", while 3 against a goal of 2 reads "3 hiding places wrecked, 2 allowed".
    if (atMost == 0) {
        if (earned) return {true, "No hiding place wrecked"};
        return {false, fmt::format("No hiding place wrecked ({} {})", wrecked,
                                   wrecked == 1 ? "was" : "were")};
    }
    if (earned) return {true, "At most " + Places(atMost) + " wrecked"};
    return {false, fmt::format("{} wrecked, {} allowed", Places(wrecked), atMost)};
}

StarLine TimeLine(float timeLeft, float timeLimit, float share) {
    // Whole seconds, as the timer shows them, so a line never says 0:29 left, 0:29 needed
    // and a missed star.
    const float left = std::floor(std::max(timeLeft, 0.0f));
    // Rounded up, so a share of 45.2 s asks for 46; the small subtraction keeps a product that
    // float rounding left a hair above 18 at 18 instead of 19.
    const float needed = std::ceil(timeLimit * share - 1e-3f);
    const bool earned = left >= needed;
    if (needed <= 0) return {true, "Won in time"};
    if (earned) return {true, fmt::format("Won with {} left", Clock(left))};
    return {false, fmt::format("Win with {} left (had {})", Clock(needed), Clock(left))};
}

}  // namespace

StarRule RuleOf(const LevelStarRule* rule) {
    if (!rule) return {};
    return {rule->WreckedAtMost, rule->TimeLeftAtLeast};
}

StarResult EarnStars(const StarPlay& play, const StarRule& rule) {
    StarResult result;
    result.lines[0] = {true, "Level won"};
    result.lines[1] = WreckLine(play.wrecked, rule.wreckedAtMost);
    result.lines[2] = TimeLine(play.timeLeft, play.timeLimit, rule.timeLeftAtLeast);
    for (const StarLine& line : result.lines) result.stars += line.earned ? 1 : 0;
    return result;
}

std::int32_t WreckedHidePlaces(const GameData& game) {
    std::int32_t n = 0;
    // An empty entry counts as wrecked, and testing it first keeps IsDestroyed from being read
    // through it.
    for (const auto& place : game.HidePlaceList)
        if (!place || place->IsDestroyed) ++n;
    return n;
}

}  // namespace Orvane
