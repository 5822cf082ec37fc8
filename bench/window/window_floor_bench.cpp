// The windowed frame against its floor, in one run and one window (540 x 960, no vsync; under
// Xvfb the GL is the software rasteriser): first frames that only clear and swap, then frames
// of the game on its busiest level while the autoplayer plays, each timed from the engine
// step through the draw, glFinish and the swap. Both use the window's own framebuffer, so
// the same sample count; the argument asks for 4x multisampling (the game's window) or none.
// Reports both medians and their ratio. Needs a display: xvfb-run -a -s "-screen 0 540x960x24".
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/compose/autoplay_run.h"
#include "app/compose/command_line.h"
#include "app/compose/compose.h"
#include "app/desktop/window.h"
#include "app/frontend/gl_api.h"
#include "app/frontend/gl_renderer.h"
#include "framework/bootstrap.h"
#include "host/core/engine.h"
#include "host/render/render_model.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fe = app::frontend;

constexpr int kBusiestLevel = 5;  // the highest median frame of level_bench
constexpr int kFrames = 600;

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double msSince(Clock::time_point start) {
    return ms(start, Clock::now());
}

// CPU time of all the process's threads, the rasteriser's included: the work a frame costs,
// which moves less with the machine's load than the wall clock.
double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

void BM_WindowedAgainstBareFrame(benchmark::State& state) {
    fe::Window window;
    fe::WindowConfig config;
    config.size = {540, 960};
    config.fitToScreen = false;
    config.vsync = false;
    config.multisample = state.range(0) != 0;
    if (!window.init(config)) {
        state.SkipWithError(("no window: " + window.error()).c_str());
        return;
    }
    fe::GlRenderer renderer;
    std::string error;
    if (!renderer.init({}, error)) {
        state.SkipWithError(("no renderer: " + error).c_str());
        return;
    }
    const auto data = std::filesystem::temp_directory_path() /
                      ("spookhide-window-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    std::ofstream(data / "prefs.json") << R"({"saveKey": "{\"WasTutorial\":true}"})";
    // The game's frame and its parts: the engine step, the renderer's submission, the wait
    // for the rasteriser and the swap.
    std::vector<double> bare, game, step, submit, finish, swap;
    double bareCpu = 0, gameCpu = 0;
    for (auto _ : state) {
        for (auto* v : {&bare, &game, &step, &submit, &finish, &swap}) v->clear();
        bareCpu = gameCpu = 0;
        for (int i = 0; i < kFrames; ++i) {
            const double cpuStart = processCpuMs();
            const auto start = Clock::now();
            glClearColor(0.1f, 0.1f, 0.12f, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glFinish();
            window.swap();
            bare.push_back(msSince(start));
            bareCpu += processCpuMs() - cpuStart;
        }
        host::EngineOptions engineOptions;
        host::Engine engine(engineOptions);
        app::RunOptions options;
        options.mode = app::RunMode::Windowed;
        options.assetsDir = SPOOK_SOURCE_ASSETS;
        options.dataDir = data.string();
        options.autoplay = true;
        options.level = kBusiestLevel;
        app::composeServices(engine, options, app::PlatformBackends{});
        app::loadSceneList(engine, app::sceneIndex(engine, options));
        engine.setScreenSize(window.drawableWidth(), window.drawableHeight());
        auto& model = engine.services().get<host::render::RenderModel>();
        std::FILE* sink = std::fopen("/dev/null", "w");
        {
            app::AutoplayRun run(engine, options, sink);
            engine.loadScene(0);
            std::vector<fe::InputEvent> events;
            for (int f = 0; f < 60 * 60 && game.size() < kFrames && !engine.quitRequested(); ++f) {
                events.clear();
                window.pollEvents(model.drawList().canvasSize, events);
                if (!run.beforeFrame()) break;
                const bool playing =
                    Orvane::Bootstrap::currentState &&
                    Orvane::Bootstrap::GetCurrentGamestate() == Orvane::EGamestate::Game;
                const double cpuStart = processCpuMs();
                const auto start = Clock::now();
                engine.step(1.0f / 60);
                const auto stepped = Clock::now();
                renderer.render(model.drawList(), window.drawableWidth(), window.drawableHeight());
                const auto submitted = Clock::now();
                glFinish();
                const auto finished = Clock::now();
                window.swap();
                if (playing) {
                    game.push_back(msSince(start));
                    gameCpu += processCpuMs() - cpuStart;
                    step.push_back(ms(start, stepped));
                    submit.push_back(ms(stepped, submitted));
                    finish.push_back(ms(submitted, finished));
                    swap.push_back(msSince(finished));
                }
            }
        }
        engine.shutdown();
        std::fclose(sink);
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    const double b = median(bare), g = median(game);
    state.counters["bare_ms"] = b;
    state.counters["game_ms"] = g;
    state.counters["game_over_bare"] = b > 0 ? g / b : 0;
    state.counters["bare_cpu_ms"] = bare.empty() ? 0 : bareCpu / double(bare.size());
    state.counters["game_cpu_ms"] = game.empty() ? 0 : gameCpu / double(game.size());
    state.counters["step_ms"] = median(step);
    state.counters["submit_ms"] = median(submit);
    state.counters["finish_ms"] = median(finish);
    state.counters["swap_ms"] = median(swap);
    state.counters["game_frames"] = double(game.size());
    state.counters["samples"] = window.samples();
    state.counters["width"] = window.drawableWidth();
    state.counters["height"] = window.drawableHeight();
    renderer.shutdown();
    window.shutdown();
    if (game.empty()) state.SkipWithError("the level never came into play");
}
BENCHMARK(BM_WindowedAgainstBareFrame)
    ->ArgName("multisample")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
