/*
 * Checks app::choosePlace against a table of small option lists, where the expected value is the
 * index of the chosen place, or -1 when none can be used. The helpers build options that differ
 * only in what a case is about.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "app/autoplay/hide_place_choice.h"

namespace {

using app::PlaceOption;

PlaceOption at(float walk, int stops = 0) {
    PlaceOption o;
    o.walk = walk;
    o.stopsInReach = stops;
    return o;
}

TEST(HidePlaceChoice, PicksTheBestPlaceItCanUse) {
    const float far = std::numeric_limits<float>::infinity();
    // Takes the option by value, so a change stays within its own case.
    auto with = [](PlaceOption o, auto change) {
        change(o);
        return o;
    };
    struct Case {
        const char* name;
        std::vector<PlaceOption> options;
        int expected;
    };
    // The rejected place mostly comes first and is nearer or equal, so ignoring its flag would
    // pick index 0 and fail. The distances also bound the weights: two stops outweigh 6 of extra
    // walk, while one stop doesn't outweigh 27.
    const Case cases[] = {
        {"no places", {}, -1},
        {"the nearer of two bare places", {at(8), at(3)}, 1},
        {"by the people's stops beats nearer and bare", {at(3), at(9, 2)}, 1},
        {"far beyond the stops' worth loses", {at(3), at(30, 1)}, 0},
        {"a person on the way beats a stop",
         {at(5, 1), with(at(5), [](auto& o) { o.peopleComing = 1; })},
         1},
        {"wrecked or claimed is never taken",
         {with(at(1, 3), [](auto& o) { o.usable = false; }), at(12)},
         1},
        {"out of reach is never taken", {at(far, 3), at(12)}, 1},
        {"a place that just failed waits",
         {with(at(1, 3), [](auto& o) { o.failed = true; }), at(12)},
         1},
        {"only unusable places", {with(at(1), [](auto& o) { o.usable = false; })}, -1},
        {"watched counts against",
         {with(at(3, 1), [](auto& o) { o.watched = true; }), at(3, 1)},
         1},
        {"the place just left counts against",
         {with(at(2, 1), [](auto& o) { o.justLeft = true; }), at(3, 1)},
         1},
        {"a tie keeps the earlier", {at(4, 1), at(4, 1)}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(app::choosePlace(c.options), c.expected) << c.name;
}

}  // namespace
