// EGamestate: the keys of the game states, their allowed transitions and their screens.
#pragma once

#include <cstdint>
#include <string>

namespace Orvane {

// Not contiguous: there is no 0, and 6 to 9 have no name.
enum class EGamestate : std::int32_t {
    Loading = 1,
    TapToStart = 2,
    Game = 3,
    Win = 4,
    Tutorial = 5,
    Lose = 10,
};

// The value's name, or its number when it has none.
std::string toString(EGamestate state);

}  // namespace Orvane
