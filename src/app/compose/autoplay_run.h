// AutoplayRun: the autoplayer and its account for a run of either kind (--demo, --autoplay),
// headless or in a window: made before the first frame, asked for input before each frame,
// closed with the account's last lines.
#pragma once

#include <cstdint>
#include <cstdio>

#include "app/autoplay/autoplayer.h"
#include "app/autoplay/demo_report.h"
#include "app/compose/command_line.h"
#include "app/headless/scripted_input.h"
#include "host/core/engine.h"

namespace app {

class AutoplayRun {
public:
    AutoplayRun(host::Engine& engine, const RunOptions& options, std::FILE* out);

    // False once the autoplayer has given up and the run should end.
    bool beforeFrame() { return autoplayer_.beforeFrame(); }
    // The closing lines: how the run ended, then each level's result.
    void close(std::int64_t frames);
    // 4 when the autoplayer gave up, else 0.
    int exitCode() const { return autoplayer_.gaveUp() ? 4 : 0; }

private:
    host::Engine& engine_;
    const char* name_;
    std::FILE* out_;
    ScriptedInput input_;
    DemoReport report_;
    Autoplayer autoplayer_;
};

}  // namespace app
