// The --stats figures of a run: simulated frame time (median, 95th and 99th percentile,
// maximum), the mean time of each engine phase, rays cast and heap allocations a frame.
// Frames that complete a scene load are counted apart, so the figures are of play.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "host/core/engine.h"
#include "host/core/frame_profile.h"

namespace app {

// The program's count of heap allocations so far (heap_counter.h); none is counted when
// it is not set.
using HeapCounter = long long (*)();
void setHeapCounter(HeapCounter counter);
HeapCounter heapCounter();

class FrameStats {
public:
    // Switches the engine's profiling on; expectedFrames reserves room for the samples.
    FrameStats(host::Engine& engine, std::int64_t expectedFrames);
    // Around each engine.step: nothing in them allocates.
    void beforeFrame();
    void afterFrame();
    // The figures as a few lines.
    void print(std::FILE* out) const;

private:
    host::Engine& engine_;
    HeapCounter heap_;
    std::vector<double> frameSeconds_;
    host::FrameProfile sum_;
    std::int64_t frames_ = 0;
    std::int64_t loadFrames_ = 0;
    std::uint64_t rays_ = 0, raysBefore_ = 0;
    long long allocations_ = 0, allocationsBefore_ = 0;
    std::int64_t allocatingFrames_ = 0;
};

}  // namespace app
