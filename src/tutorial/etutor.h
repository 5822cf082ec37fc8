// ETutor: the steps of the interactive tutorial, in the order the step machine walks them.
#pragma once

#include <cstdint>

namespace Orvane {

enum class ETutor : std::int32_t {
    Initial = 0,    // nothing shown yet
    Moving = 1,     // the player is asked to move
    Hiding = 2,     // the player is asked to hide; the arrow points at the hide place
    Scaring = 3,    // the player is asked to scare; the game freezes once the prompt is in
    MobsAngry = 4,  // a prompt about angry mobs; it freezes the game too
};

}  // namespace Orvane
