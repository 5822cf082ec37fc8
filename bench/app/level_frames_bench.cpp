// Each shipped level's simulated frame (Engine::step) while the autoplayer plays it, people
// and cones included: one benchmark per level and seed (the run's and the autoplayer's), one
// iteration a whole level (from the start tap until it is won or lost, at most two minutes of
// frames). Reports the median, 99th percentile and largest frame of play, the frames measured
// and the heap allocations (operator new) made inside the engine step of those frames, and
// fails if there are any (SPOOK_ALLOC_TRACE=N prints where the first N come from). A frame
// of play starts and ends in the game or tutorial state and does not finish a scene load.
// The tutorial's room (level 0) is played as the tutorial, the others as a player who has
// done it.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "app/compose/autoplay_run.h"
#include "app/compose/command_line.h"
#include "app/compose/compose.h"
#include "framework/bootstrap.h"
#include "host/core/engine.h"
#include "scratch_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

bool inPlay() {
    if (!Orvane::Bootstrap::currentState) return false;
    const auto s = Orvane::Bootstrap::GetCurrentGamestate();
    return s == Orvane::EGamestate::Game || s == Orvane::EGamestate::Tutorial;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * double(v.size())))];
}

void BM_LevelFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const auto seed = static_cast<std::uint64_t>(state.range(1));
    std::vector<double> frames;
    frames.reserve(60 * 120);
    long long allocations = 0;
    long long allocatingFrames = 0;
    for (auto _ : state) {
        ScratchFolder data("spookhide-level-bench-");
        if (level > 0)
            std::ofstream(std::filesystem::path(data.path()) / "prefs.json")
                << R"({"saveKey": "{\"WasTutorial\":true}"})";
        host::EngineOptions engineOptions;
        engineOptions.headless = true;
        engineOptions.seed = seed;
        host::Engine engine(engineOptions);
        app::RunOptions options;
        options.mode = app::RunMode::Headless;
        options.assetsDir = SPOOK_SOURCE_ASSETS;
        options.dataDir = data.path();
        options.autoplay = true;
        options.levels = 1;
        options.level = level;
        options.seed = seed;
        app::composeServices(engine, options, app::PlatformBackends{});
        engine.setProfiling(true);  // marks the frames that finish a scene load
        app::loadSceneList(engine, app::sceneIndex(engine, options));
        std::FILE* sink = std::fopen("/dev/null", "w");
        {
            app::AutoplayRun run(engine, options, sink);
            engine.loadScene(0);
            traceNextAllocations();
            pauseTracingAllocations();
            for (int f = 0; f < 60 * 150 && !engine.quitRequested(); ++f) {
                if (!run.beforeFrame()) break;
                const bool playing = inPlay();
                if (playing) resumeTracingAllocations();
                const long long made = heapAllocations();
                const auto start = Clock::now();
                engine.step(1.0f / 60);
                const double took = std::chrono::duration<double>(Clock::now() - start).count();
                const long long madeInStep = heapAllocations() - made;
                pauseTracingAllocations();
                // Frames of play only, and not the one that finishes a scene load.
                if (playing && inPlay() && !engine.lastFrameProfile().sceneLoaded) {
                    frames.push_back(took);
                    allocations += madeInStep;
                    allocatingFrames += madeInStep > 0;
                }
                if (frames.size() >= 60 * 120) break;
            }
            stopTracingAllocations();
        }
        engine.shutdown();
        std::fclose(sink);
    }
    state.counters["median_ms"] = percentile(frames, 0.5) * 1e3;
    state.counters["p99_ms"] = percentile(frames, 0.99) * 1e3;
    state.counters["max_ms"] = percentile(frames, 1.0) * 1e3;
    state.counters["frames"] = double(frames.size());
    state.counters["allocs"] = double(allocations);
    state.counters["allocating_frames"] = double(allocatingFrames);
    if (frames.empty())
        state.SkipWithError("the level never came into play");
    else if (allocations > 0)
        // The frame times too: a failed benchmark shows no counters.
        state.SkipWithError(fmt::format("{} heap allocations in {} of {} frames of play (median "
                                        "{:.4f} ms, p99 {:.4f} ms)",
                                        allocations, allocatingFrames, frames.size(),
                                        percentile(frames, 0.5) * 1e3,
                                        percentile(frames, 0.99) * 1e3)
                                .c_str());
}
BENCHMARK(BM_LevelFrame)
    ->ArgNames({"level", "seed"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {1, 2, 3}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
