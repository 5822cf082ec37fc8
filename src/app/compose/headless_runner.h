// Runs the engine without a window: fixed frame time of 1/60 s, simulated real time, and
// optional scripted input played at the start of each frame.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "app/headless/frame_stats.h"
#include "app/headless/input_script.h"
#include "host/core/engine.h"

namespace app {

struct HeadlessOptions {
    std::int64_t frames = 600;
    InputScript* script = nullptr;  // with target, played by frame time since the run began
    ScriptTarget* target = nullptr;
    // Called before each frame after the script; returning false ends the run.
    std::function<bool()> beforeFrame;
    // Called once after the first frame that ends at or past this many seconds.
    std::optional<double> snapshotAt;
    std::function<void()> snapshot;
    // Measures every frame when set (--stats).
    FrameStats* stats = nullptr;
};

// Steps the engine until the frame count is reached or the game asks to quit.
// Returns the number of frames run. ScriptError from the target ends the run (rethrown).
std::int64_t runHeadless(host::Engine& engine, const HeadlessOptions& options);

}  // namespace app
