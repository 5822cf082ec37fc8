// The record the tween runner keeps for each tween; shared with its handles. Records are
// reused once a tween has ended, so a handle also keeps the generation it was made for.
#pragma once

#include <cstdint>
#include <functional>

#include "host/core/math.h"
#include "host/core/object.h"
#include "host/tween/ease.h"
#include "host/tween/punch.h"

namespace host::tween::detail {

// What a tween writes, so a second punch of the same property knows about the first.
enum class Channel { Other, PunchScale, PunchRotation };

struct TweenState {
    std::uint32_t generation = 0;  // one more each time the record is reused
    Ref<Object> target;            // the tween ends at once when this is destroyed
    Ref<Object> owner;             // notices run only while this lives, when hasOwner
    bool hasOwner = false;
    Channel channel = Channel::Other;
    // The value a punch returns to, read when it begins.
    Vec3 restVec;
    Quat restQuat;
    Quat toQuat;       // a turn's end, here so its callbacks fit without a heap block
    PunchShape punch;  // a punch's curve, here so its callbacks fit without a heap block
    // A fade's colours and its holder's accessors, here for the same reason.
    Color fromColor;
    Color toColor;
    std::function<Color()> getColor;
    std::function<void(Color)> setColor;
    float duration = 0;  // seconds of tween time
    float delay = 0;     // seconds left before it starts
    float elapsed = 0;
    Ease ease = Ease::Linear;
    bool unscaled = false;  // runs on unscaled frame time (moves while the game is paused)
    bool begun = false;
    bool finished = false;
    std::function<void()> begin;       // reads start values
    std::function<void(float)> apply;  // writes the value at eased progress; 1 is the end value
    std::function<void()> completeFn;
    std::function<void()> killFn;

    // Runs the notices and marks the tween ended; a no-op once ended.
    void end(bool completed);
    void notify(const std::function<void()>& fn) const;
};

}  // namespace host::tween::detail
