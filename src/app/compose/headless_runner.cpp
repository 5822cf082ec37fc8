#include "app/compose/headless_runner.h"

namespace app {

std::int64_t runHeadless(host::Engine& engine, const HeadlessOptions& options) {
    constexpr float kFrameTime = 1.0f / 60.0f;
    bool snapped = !options.snapshotAt;
    std::int64_t frames = 0;
    while (frames < options.frames && !engine.quitRequested()) {
        // Time from the frame count, not a float sum, so script timing never drifts.
        double now = double(frames) / 60.0;
        if (options.script && options.target) options.script->playUntil(now, *options.target);
        if (options.beforeFrame && !options.beforeFrame()) break;
        if (options.stats) options.stats->beforeFrame();
        engine.step(kFrameTime);
        if (options.stats) options.stats->afterFrame();
        ++frames;
        if (!snapped && double(frames) / 60.0 >= *options.snapshotAt - 1e-9) {
            snapped = true;
            if (options.snapshot) options.snapshot();
        }
    }
    if (!snapped && options.snapshot) options.snapshot();  // the run ended first
    return frames;
}

}  // namespace app
