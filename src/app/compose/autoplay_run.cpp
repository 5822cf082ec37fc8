/*
 * Ties an engine, a scripted input, a report and the autoplayer into one run. The autoplayer acts
 * through the input and holds its notes in the report, so both are declared, and therefore built,
 * before it. Closing writes a summary line, then the report's closing part, and flushes the
 * stream.
 */
#include "app/compose/autoplay_run.h"

#include <fmt/format.h>

namespace app {

AutoplayRun::AutoplayRun(host::Engine& engine, const RunOptions& options, std::FILE* out)
    : engine_(engine),
      name_(options.demo ? "demo" : "autoplay"),
      out_(out),
      input_(engine),
      report_(engine, out),
      autoplayer_(engine, input_, report_, {options.seed, options.demo, options.levels}) {}

void AutoplayRun::close(std::int64_t frames) {
    // A plan that neither finished nor gave up was cut off by the run's length, so the step it
    // stood in is noted.
    if (!autoplayer_.finished() && !autoplayer_.gaveUp())
        report_.note("the run's time ran out in the step '" + autoplayer_.currentStep() + "'");
    // realTime: the wall clock in a window, frames of 1/60 s headless.
    std::string won =
        autoplayer_.levelCount() > 0
            ? fmt::format("{} of {}", autoplayer_.levelsWon(), autoplayer_.levelCount())
            : fmt::format("{}", autoplayer_.levelsWon());
    std::fputs(
        fmt::format("{}: {} frames ({:.1f} s), levels ended {}, levels won {}, final state "
                    "{}{}\n",
                    name_, frames, engine_.time().realTime, autoplayer_.results().size(), won,
                    report_.lastState(), autoplayer_.gaveUp() ? ", the autoplayer gave up" : "")
            .c_str(),
        out_);
    report_.closing(autoplayer_.results());
    std::fflush(out_);
}

}  // namespace app
