/*
 * Plays one run without a window from start to exit code: it prepares the script, trace,
 * statistics and snapshot, loads scene 0, steps the frames, saves, and closes its outputs. Bad
 * input found before play returns at once with code 2, before anything is loaded or saved. Later
 * failures are collected instead, so that the save and the trace's end still happen. The first
 * non-zero exit code wins, and a failed output counts only when nothing else went wrong.
 */
#include "app/compose/headless_session.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "app/compose/autoplay_run.h"
#include "app/compose/final_save.h"
#include "app/compose/headless_runner.h"
#include "app/compose/run_input_script.h"
#include "app/headless/input_script.h"
#include "app/headless/run_summary.h"
#include "app/headless/scripted_input.h"
#include "app/headless/state_dump.h"
#include "app/headless/trace_writer.h"
#include "host/data/registry.h"

#ifndef SPOOK_VERSION
#define SPOOK_VERSION "0.0.0"
#endif

namespace app {

namespace {

// False, with the reason printed, when the snapshot could not be written whole.
bool writeSnapshot(host::Engine& engine, const RunOptions& options) {
    nlohmann::ordered_json doc;
    doc["frame"] = engine.time().frameCount;
    // Rounded to whole microseconds, so 1.23456789 is written as 1.234568.
    doc["t"] = std::round(engine.time().levelTime * 1e6) / 1e6;
    doc["state"] = dumpState(engine.scene(), host::data::Registry::global());
    // The replace handler swaps invalid UTF-8 for a substitute character; the default handler
    // would throw and lose the dump.
    std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    const bool toStderr = options.dumpStateFile.empty();
    std::FILE* out = toStderr ? stderr : std::fopen(options.dumpStateFile.c_str(), "w");
    bool ok = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // ok stands last so that the flush, and the close below, run even after a short write.
    // Buffered data may fail to reach the disk only at these calls, so their results count too.
    ok = out && std::fflush(out) == 0 && ok;
    if (out && !toStderr) ok = std::fclose(out) == 0 && ok;
    if (!ok)
        std::fprintf(stderr, "spookhide: cannot write the state dump to %s: %s\n",
                     toStderr ? "standard error" : options.dumpStateFile.c_str(),
                     std::strerror(errno));
    return ok;
}

}  // namespace

HeadlessResult runHeadlessSession(host::Engine& engine, const RunOptions& options) {
    HeadlessResult result;
    std::optional<InputScript> script;
    if (!readRunInputScript(options, script)) {
        result.exitCode = 2;
        return result;
    }
    std::unique_ptr<TraceWriter> trace;
    if (!options.traceFile.empty()) {
        try {
            trace = std::make_unique<TraceWriter>(engine, options.traceFile);
        } catch (const std::runtime_error& e) {
            std::fprintf(stderr, "spookhide: %s\n", e.what());
            result.exitCode = 2;
            return result;
        }
    }
    RunSummary summary(engine);
    ScriptedInput input(engine);
    bool outputFailed = false;  // a file the run writes could not be written whole

    HeadlessOptions run;
    run.frames = options.headlessFrames();
    if (script) {
        run.script = &*script;
        run.target = &input;
    }
    std::optional<FrameStats> stats;
    // The optional lives in this function because run holds only a pointer to it, which must stay
    // valid through the frame loop.
    if (options.stats) run.stats = &stats.emplace(engine, run.frames);
    if (options.dumpStateAt) {
        run.snapshotAt = options.dumpStateAt;
        // The callback returns nothing, so a failed dump is noted in outputFailed and the run
        // plays on.
        run.snapshot = [&] {
            if (!writeSnapshot(engine, options)) outputFailed = true;
        };
    }
    // With the trace on standard output, the run's own lines go to stderr.
    std::FILE* status = options.traceFile == "-" ? stderr : stdout;
    std::fprintf(status, "spookhide %s: %s, seed %llu, up to %lld frames\n", SPOOK_VERSION,
                 options.demo       ? "headless demo"
                 : options.autoplay ? "headless run, autoplayed"
                                    : "headless run",
                 static_cast<unsigned long long>(options.seed), static_cast<long long>(run.frames));
    std::fflush(status);  // before the log lines on stderr
    std::optional<AutoplayRun> autoplay;
    if (options.autoplayed()) {
        autoplay.emplace(engine, options, status);
        run.beforeFrame = [&] { return autoplay->beforeFrame(); };
    }
    // The trace, summary and scripted input are built before this load, so they exist when the
    // first scene starts.
    engine.loadScene(0);
    try {
        result.frames = runHeadless(engine, run);
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "spookhide: %s\n", e.what());
        // The throw skipped the assignment above, so the count comes from the engine's own clock.
        result.frames = engine.time().frameCount;  // the frames run before the bad action
        result.exitCode = 2;
    }
    // A script error keeps its 2. Otherwise a quit with code 0 gives 0, and a quit with any other
    // code, say 7, gives 3.
    if (engine.quitRequested() && result.exitCode == 0)
        result.exitCode = engine.quitCode() == 0 ? 0 : 3;
    if (autoplay && result.exitCode == 0) result.exitCode = autoplay->exitCode();
    // Quitting keeps what the player changed since the last restart (the switches above all,
    // and a win: the record then holds the next level).
    if (!saveAsTheRunEnds(engine)) outputFailed = true;
    if (trace) {
        trace->summary(summary.figures());
        if (std::string error = trace->finish(); !error.empty()) {
            std::fprintf(stderr, "spookhide: %s\n", error.c_str());
            outputFailed = true;
        }
        trace.reset();
    }
    // This waits until the snapshot, the save and the trace have all had their chance to fail.
    if (outputFailed && result.exitCode == 0) result.exitCode = 1;
    double levelTime = engine.time().levelTime;
    if (autoplay) {
        autoplay->close(result.frames);
        autoplay.reset();
    }
    if (!options.autoplayed())
        std::fprintf(status, "headless run: %lld frames, %.2f s of play%s\n",
                     static_cast<long long>(result.frames), levelTime,
                     engine.quitRequested() ? ", ended by a quit request" : "");
    if (stats) stats->print(status);
    return result;
}

}  // namespace app
