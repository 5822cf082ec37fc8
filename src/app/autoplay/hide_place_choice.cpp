#include "app/autoplay/hide_place_choice.h"

#include <cmath>

namespace app {

namespace {

// A person on the way is worth most, then one there already (they may just be leaving), then
// a place where people stop; every ten metres of walking costs about one stop. The place it
// has just left counts as twenty metres further off, so it tries elsewhere first.
constexpr float kComing = 3.0f;
constexpr float kInReach = 2.0f;
constexpr float kStop = 1.5f;
constexpr float kPerMetre = 0.15f;
constexpr float kWatched = 2.0f;
constexpr float kJustLeft = 3.0f;

}  // namespace

float placeScore(const PlaceOption& o) {
    float score = kComing * float(o.peopleComing) + kInReach * float(o.peopleInReach) +
                  kStop * float(o.stopsInReach) - kPerMetre * o.walk;
    if (o.watched) score -= kWatched;
    if (o.justLeft) score -= kJustLeft;
    return score;
}

int choosePlace(std::span<const PlaceOption> options) {
    int best = -1;
    float bestScore = 0;
    for (int i = 0; i < int(options.size()); ++i) {
        const PlaceOption& o = options[std::size_t(i)];
        if (!o.usable || o.failed || !std::isfinite(o.walk)) continue;
        float score = placeScore(o);
        if (best < 0 || score > bestScore) best = i, bestScore = score;
    }
    return best;
}

}  // namespace app
