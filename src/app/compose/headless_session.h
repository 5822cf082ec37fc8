// A whole headless run as the command line asks for it: the trace, the input script, the
// state dump and the closing summary around the fixed-step loop.
#pragma once

#include "app/compose/command_line.h"
#include "host/core/engine.h"

namespace app {

struct HeadlessResult {
    std::int64_t frames = 0;
    // 0, 2 (bad input), 3 (the game quit because of an error), 4 (the demo's autoplayer gave up)
    int exitCode = 0;
};

// Expects the services composed and the scene list set; the caller shuts the engine down.
// Errors in the input script are reported on stderr and give exit code 2 (before the first
// frame when the script is bad).
[[nodiscard]] HeadlessResult runHeadlessSession(host::Engine& engine, const RunOptions& options);

}  // namespace app
