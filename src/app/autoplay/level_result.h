// LevelResult: how one level went for the autoplayer, as its account tells it.
#pragma once

#include <string>

namespace app {

struct LevelResult {
    int level = 0;  // CurrentLevelIndex
    bool won = false;
    bool tutorial = false;  // played as the tutorial
    double seconds = 0;     // level clock from the start of play to its end
    int scared = 0;
    int toScare = 0;  // the level's MobsToScareForWin; 0 when unknown
    int wrecked = 0;
    int places = 0;
    std::string why;  // of a loss: "time up" or "every hide place wrecked"
};

// "level 0 won in 41.2 s: 3 of 3 people scared, 0 of 4 hide places wrecked"
std::string describe(const LevelResult& r);

}  // namespace app
