// Real frame time for the engine loop, clamped after a stall (a dragged window, a breakpoint)
// so the game does not jump.
#pragma once

namespace app::frontend {

class FrameClock {
public:
    explicit FrameClock(double maxDeltaSeconds = 0.1) : maxDelta_(maxDeltaSeconds) {}
    // now: seconds on any monotonic clock. Returns the clamped time since the last call
    // (0 on the first call); never negative.
    double advance(double now);
    double realTime() const { return real_; }  // unclamped seconds since the first call

private:
    double maxDelta_;
    double last_ = 0;
    double first_ = 0;
    double real_ = 0;
    bool started_ = false;
};

}  // namespace app::frontend
