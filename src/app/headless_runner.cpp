/*
 * Steps the engine frame by frame, testing for a quit first, so a step that quits is still
 * counted.
 */
#include "app/headless_runner.h"

namespace app {

std::int64_t runHeadless(host::Engine& engine, const HeadlessOptions& options) {
    constexpr float kFrameTime = 1.0f / 60.0f;
    std::int64_t frames = 0;
    while (frames < options.frames && !engine.quitRequested()) {
        engine.step(kFrameTime);
        ++frames;
    }
    return frames;
}

}  // namespace app
