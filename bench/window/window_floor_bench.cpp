// The windowed frame against a reference frame of the same coverage, in one window (540 x 960,
// no vsync; under Xvfb the GL is the software rasteriser): frame by frame, the game on its
// busiest level while the autoplayer plays (step, draw, glFinish, swap), then the reference
// (one opaque full-screen layer and a blended one over half the screen, flat-shaded: as many
// samples as the game's picture covers, drawn by the same renderer), then a bare clear and
// swap. All three use the window's own framebuffer, so the same sample count.
//
// Each case is 4x multisampling (the game's window) or none, with four rasteriser threads or
// one (LP_NUM_THREADS), and runs in a process of its own: the GL library reads its thread count
// once, and a second window in one process has failed to open the display. Run without
// arguments, the program runs every case that way, one after the other; SPOOK_WINDOW_CASE=1
// marks a case's own process. Needs a display: xvfb-run -a -s "-screen 0 540x960x24".
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
#include "host/render/mesh.h"
#include "host/render/render_model.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fe = app::frontend;
namespace render = host::render;

constexpr int kBusiestLevel = 5;  // the highest median frame of level_bench
constexpr int kFrames = 600;

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * double(v.size())))];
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

// A rectangle at depth z facing the camera (which looks along +z), clockwise seen from it.
std::shared_ptr<render::Mesh> rectangle(float x0, float y0, float x1, float y1, float z) {
    auto m = std::make_shared<render::Mesh>("Reference");
    const std::vector<host::Vec3> v{{x0, y0, z}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z}};
    const std::vector<std::uint32_t> t{0, 1, 2, 0, 2, 3};
    m->setVertices(v);
    m->setTriangles(std::span<const std::uint32_t>(t));
    return m;
}

// The reference picture: an orthographic view two units tall; the opaque layer overfills
// it, the blended one covers its upper half.
struct ReferenceFrame {
    std::shared_ptr<render::Mesh> opaque = rectangle(-2, -1.5f, 2, 1.5f, 5);
    std::shared_ptr<render::Mesh> blended = rectangle(-2, 0, 2, 1.5f, 4);
    render::DrawList list;

    ReferenceFrame() {
        list.camera.position = {0, 0, 0};
        list.camera.rotation = host::Quat::identity();
        list.camera.orthographic = true;
        list.camera.orthographicSize = 1;
        render::MeshItem floor;
        floor.mesh = &opaque->data();
        floor.material.color = {0.45f, 0.4f, 0.35f, 1};
        floor.material.unlit = true;
        render::MeshItem cone = floor;
        cone.mesh = &blended->data();
        cone.material.color = {1, 0.9f, 0.3f, 0.35f};
        cone.material.transparent = true;
        list.meshes = {floor, cone};
    }
};

// Share of the window's pixels showing the opaque layer alone and the blended one over it,
// read back once: 0.5 and 0.5 when the reference covers what it should.
void coverage(int width, int height, double& opaque, double& blended) {
    std::vector<unsigned char> px(std::size_t(width) * std::size_t(height) * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    long long plain = 0, mixed = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) {
        const int r = px[i], b = px[i + 2];
        if (std::abs(r - 115) <= 3 && std::abs(b - 89) <= 3) ++plain;
        if (r > 150) ++mixed;
    }
    opaque = double(plain) / double(width * height);
    blended = double(mixed) / double(width * height);
}

void BM_WindowedAgainstReferenceFrame(benchmark::State& state) {
    // Before the window opens: the GL library reads it when it starts.
    setenv("LP_NUM_THREADS", std::to_string(state.range(1)).c_str(), 1);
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
    const int width = window.drawableWidth(), height = window.drawableHeight();
    ReferenceFrame reference;
    double opaqueShare = 0, blendedShare = 0;
    // The game's frame and its parts: the engine step, the renderer's submission, the wait
    // for the rasteriser and the swap; the reference and bare frames after each.
    std::vector<double> game, referenceMs, bare, step, submit, finish, swap;
    double gameCpu = 0, referenceCpu = 0;
    for (auto _ : state) {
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
        engine.setScreenSize(width, height);
        auto& model = engine.services().get<render::RenderModel>();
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
                double cpuStart = processCpuMs();
                auto start = Clock::now();
                engine.step(1.0f / 60);
                const auto stepped = Clock::now();
                renderer.render(model.drawList(), width, height);
                const auto submitted = Clock::now();
                glFinish();
                const auto finished = Clock::now();
                window.swap();
                if (!playing) continue;
                game.push_back(msSince(start));
                gameCpu += processCpuMs() - cpuStart;
                step.push_back(ms(start, stepped));
                submit.push_back(ms(stepped, submitted));
                finish.push_back(ms(submitted, finished));
                swap.push_back(msSince(finished));

                cpuStart = processCpuMs();
                start = Clock::now();
                renderer.render(reference.list, width, height);
                glFinish();
                if (referenceMs.empty()) coverage(width, height, opaqueShare, blendedShare);
                window.swap();
                referenceMs.push_back(msSince(start));
                referenceCpu += processCpuMs() - cpuStart;

                start = Clock::now();
                glClearColor(0.1f, 0.1f, 0.12f, 1);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                glFinish();
                window.swap();
                bare.push_back(msSince(start));
            }
        }
        engine.shutdown();
        std::fclose(sink);
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    const double g = percentile(game, 0.5), r = percentile(referenceMs, 0.5);
    state.counters["game_ms"] = g;
    state.counters["game_p99_ms"] = percentile(game, 0.99);
    state.counters["game_fps"] = g > 0 ? 1000 / g : 0;
    state.counters["reference_ms"] = r;
    state.counters["game_over_reference"] = r > 0 ? g / r : 0;
    state.counters["bare_ms"] = percentile(bare, 0.5);
    state.counters["game_cpu_ms"] = game.empty() ? 0 : gameCpu / double(game.size());
    state.counters["reference_cpu_ms"] =
        referenceMs.empty() ? 0 : referenceCpu / double(referenceMs.size());
    state.counters["reference_opaque_share"] = opaqueShare;
    state.counters["reference_blended_share"] = blendedShare;
    state.counters["step_ms"] = percentile(step, 0.5);
    state.counters["submit_ms"] = percentile(submit, 0.5);
    state.counters["finish_ms"] = percentile(finish, 0.5);
    state.counters["swap_ms"] = percentile(swap, 0.5);
    state.counters["game_frames"] = double(game.size());
    state.counters["samples"] = window.samples();
    state.counters["width"] = width;
    state.counters["height"] = height;
    renderer.shutdown();
    window.shutdown();
    if (game.empty()) state.SkipWithError("the level never came into play");
}
BENCHMARK(BM_WindowedAgainstReferenceFrame)
    ->ArgNames({"multisample", "threads"})
    ->Args({1, 4})
    ->Args({1, 1})
    ->Args({0, 4})
    ->Args({0, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Runs this program again for each case, one process a case, with the arguments given.
int runEachCaseAlone(int argc, char** argv) {
    int failed = 0;
    for (const char* c : {"multisample:1/threads:4", "multisample:1/threads:1",
                          "multisample:0/threads:4", "multisample:0/threads:1"}) {
        std::vector<std::string> args{argv[0], std::string("--benchmark_filter=/") + c + "/"};
        for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
        std::vector<char*> argvOut;
        for (std::string& a : args) argvOut.push_back(a.data());
        argvOut.push_back(nullptr);
        setenv("SPOOK_WINDOW_CASE", "1", 1);
        pid_t pid = 0;
        if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argvOut.data(), environ) != 0) {
            std::fprintf(stderr, "cannot start the case %s\n", c);
            return 1;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "the case %s failed\n", c);
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("SPOOK_WINDOW_CASE")) return runEachCaseAlone(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
