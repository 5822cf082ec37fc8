/*
 * Turns clock readings into steps limited to maxDelta_, while last_ never moves back and real_
 * keeps the full time.
 */
#include "app/frontend/frame_clock.h"

#include <algorithm>

namespace app::frontend {

double FrameClock::advance(double now) {
    if (!started_) {
        started_ = true;
        first_ = last_ = now;
        return 0;
    }
    double dt = std::clamp(now - last_, 0.0, maxDelta_);
    last_ = std::max(last_, now);
    real_ = last_ - first_;
    return dt;
}

}  // namespace app::frontend
