// Runs the engine without a window: fixed frame time of 1/60 s, simulated real time.
#pragma once

#include <cstdint>

#include "host/core/engine.h"

namespace app {

struct HeadlessOptions {
    std::int64_t frames = 600;
};

// Steps the engine until the frame count is reached or the game asks to quit.
// Returns the number of frames run.
std::int64_t runHeadless(host::Engine& engine, const HeadlessOptions& options);

}  // namespace app
