// Which hide place the autoplayer heads for: one that is intact, claimed by no angry person
// and reachable, near where the people walk and wait, and not too far away. Each place is
// scored from what the autoplayer sees of it; the best score wins, the earlier on a tie.
#pragma once

#include <span>

namespace app {

struct PlaceOption {
    bool usable = true;     // intact and not claimed by an angry person
    float walk = 0;         // metres along the navigation mesh; infinity when out of reach
    int stopsInReach = 0;   // wander destinations within the scare radius of it
    int peopleComing = 0;   // calm people walking to a destination within reach of it
    int peopleInReach = 0;  // calm people within reach of it now
    bool watched = false;   // inside someone's sight or feel now
    bool justLeft = false;  // the place the monster last came out of
    bool failed = false;    // a recent try to get in did not work
};

float placeScore(const PlaceOption& o);
// Index of the best usable, reachable place that did not just fail; -1 when there is none.
int choosePlace(std::span<const PlaceOption> options);

}  // namespace app
