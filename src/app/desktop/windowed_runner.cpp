#include "app/desktop/windowed_runner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/compose/autoplay_run.h"
#include "app/compose/compose.h"
#include "app/compose/debug_overlay.h"
#include "app/compose/final_save.h"
#include "app/compose/player_folders.h"
#include "app/compose/player_settings.h"
#include "app/compose/run_input_script.h"
#include "app/compose/window_input.h"
#include "app/desktop/controller_mappings.h"
#include "app/desktop/screenshot.h"
#include "app/desktop/window.h"
#include "app/frontend/frame_clock.h"
#include "app/frontend/gl_api.h"
#include "app/frontend/gl_renderer.h"
#include "app/headless/frame_stats.h"
#include "app/headless/input_script.h"
#include "app/headless/run_summary.h"
#include "app/headless/scripted_input.h"
#include "app/headless/trace_writer.h"
#include "host/core/log.h"
#include "host/render/render_model.h"
#include "host/render/texture.h"

namespace app {

namespace fe = frontend;

namespace {

// The window's icon, one of the sizes the desktop entry installs.
constexpr const char* kWindowIcon = "icons/spookhide-64.png";

double wallClock() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

// Mean, median and 95th percentile of the frames' work, without the first (uploads).
void reportFrameTimes(std::vector<double> ms, const fe::Window& window) {
    if (ms.size() < 2) return;
    ms.erase(ms.begin());
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    std::fprintf(stderr,
                 "frame time over %zu frames at %dx%d: mean %.2f ms, median %.2f ms, "
                 "p95 %.2f ms\n",
                 ms.size(), window.drawableWidth(), window.drawableHeight(), sum / ms.size(),
                 ms[ms.size() / 2], ms[ms.size() * 95 / 100]);
}

void setWindowIcon(fe::Window& window, const std::string& assetsDir) {
    const std::filesystem::path file = std::filesystem::path(assetsDir) / kWindowIcon;
    if (!std::filesystem::exists(file)) return;
    try {
        auto image = host::render::loadImage(file);
        window.setIcon(image->rgba, image->width, image->height);
    } catch (const std::exception& e) {
        host::log::error("window icon: {}", e.what());
    }
}

// SDL has read the file the SDL_GAMECONTROLLERCONFIG_FILE hint names; reading it again says
// whether it was any good. The player's own mappings in the config folder come after it.
void addGamepadMappings(const std::filesystem::path& configFolder) {
    auto add = [](const std::string& file, bool mustExist) {
        if (!mustExist && !std::filesystem::exists(file)) return;
        fe::MappingsLoad load = fe::addControllerMappings(file);
        if (!load.error.empty())
            host::log::error("gamepad mappings {}: {}", file, load.error);
        else
            host::log::info("gamepad mappings: {} from {}", load.added, file);
    };
    if (const char* hint = std::getenv("SDL_GAMECONTROLLERCONFIG_FILE"); hint && *hint)
        add(hint, true);
    if (!configFolder.empty()) add((configFolder / "gamecontrollerdb.txt").string(), false);
}

}  // namespace

int runWindowed(host::Engine& engine, const RunOptions& options, DesktopDevices& devices) {
    std::optional<InputScript> script;
    if (!readRunInputScript(options, script)) return 2;
    fe::Window window;
    fe::WindowConfig config;
    config.size = {options.windowWidth, options.windowHeight};
    config.fitToScreen = !options.exactWindowSize;
    config.vsync = options.vsync;
    const auto* playerSettings = engine.services().find<PlayerSettings>();
    config.multisample = playerSettings ? playerSettings->multisampling : kMultisamplingByDefault;
    if (!window.init(config)) {
        std::fprintf(stderr, "spookhide: %s\n", window.error().c_str());
        return 1;
    }
    setWindowIcon(window, options.assetsDir);
    PlayerFolders folders = playerFolders(options.dataDir, std::getenv);
    addGamepadMappings(folders.config);
    if (const auto* settings = engine.services().find<PlayerSettings>())
        devices.rumble.setStrength(settings->rumbleStrength);
    fe::GlRenderer renderer;
    std::string error;
    if (!renderer.init({}, error)) {
        std::fprintf(stderr, "spookhide: %s\n", error.c_str());
        return 1;
    }
    engine.setScreenSize(window.drawableWidth(), window.drawableHeight());
    // Only now is it sure the game plays: the data folder is taken from here on.
    openPlayerData(engine, options);

    std::unique_ptr<TraceWriter> trace;
    if (!options.traceFile.empty())
        trace = std::make_unique<TraceWriter>(engine, options.traceFile);
    RunSummary summary(engine);
    DebugOverlay overlay(engine);
    WindowInput input(engine);
    ScriptedInput scripted(engine);
    auto& model = engine.services().get<host::render::RenderModel>();

    fe::FrameClock clock;
    std::vector<fe::InputEvent> events;
    std::vector<double> frameMs;
    frameMs.reserve(4096);
    std::optional<FrameStats> stats;
    if (options.stats) stats.emplace(engine, 1 << 16);
    int exitCode = 0;
    bool running = true;
    // The autoplayer's hands join the player's: both reach the game through the same input.
    std::optional<AutoplayRun> autoplay;
    if (options.autoplayed()) autoplay.emplace(engine, options, stdout);
    // With a script the window steps a fixed 1/60 s a frame on the frame clock, as a headless
    // run does, so the script plays the same run however fast the machine draws; the
    // screenshot time then counts those frames too.
    std::int64_t frames = 0;
    engine.loadScene(0);
    while (running && !engine.quitRequested()) {
        double dt = clock.advance(wallClock());
        if (script)
            dt = 1.0 / 60.0;
        else
            engine.setRealTime(clock.realTime());
        events.clear();
        window.pollEvents(model.drawList().canvasSize, events);
        for (const fe::InputEvent& e : events) {
            if (e.type == fe::InputEventType::Quit) running = false;
            if (e.type == fe::InputEventType::Resized)
                engine.setScreenSize(window.drawableWidth(), window.drawableHeight());
            if (e.type == fe::InputEventType::KeyDown && !e.repeat) {
                if (e.name == "F3") overlay.toggle();
                if (options.debugKeys && e.name == "F5") engine.loadScene(0);
            }
            input.handle(e);
        }
        if (autoplay && !autoplay->beforeFrame()) running = false;
        if (script) {
            try {
                script->playUntil(double(frames) / 60.0, scripted);
            } catch (const ScriptError& e) {
                std::fprintf(stderr, "spookhide: %s\n", e.what());
                exitCode = 2;
                break;
            }
        }
        auto start = std::chrono::steady_clock::now();
        if (stats) stats->beforeFrame();
        engine.step(float(dt));
        if (stats) stats->afterFrame();
        ++frames;
        devices.rumble.frame(float(dt));

        host::render::DrawList& list = model.drawList();
        std::size_t uiBefore = list.ui.size(), linesBefore = list.debugLines.size();
        overlay.append(list, frameMs.empty() ? 0.0f : float(frameMs.back()));
        renderer.render(list, window.drawableWidth(), window.drawableHeight());
        // The overlay is this frame's only; the game's own items stay as it left them.
        list.ui.resize(uiBefore);
        list.debugLines.resize(linesBefore);
        glFinish();  // so the measured time includes the software rasteriser's work
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());

        const double shotClock = script ? double(frames) / 60.0 : clock.realTime();
        if (!options.screenshot.empty() && shotClock >= options.screenshotAt - 1e-9) {
            if (!fe::saveScreenshot(options.screenshot, window.drawableWidth(),
                                    window.drawableHeight(), error)) {
                std::fprintf(stderr, "spookhide: %s\n", error.c_str());
                exitCode = 1;
            } else {
                std::fprintf(stderr, "screenshot written to %s\n", options.screenshot.c_str());
            }
            running = false;
        }
        window.swap();
    }
    if (engine.quitRequested() && exitCode == 0) exitCode = engine.quitCode() == 0 ? 0 : 3;
    if (autoplay) {
        if (exitCode == 0) exitCode = autoplay->exitCode();
        autoplay->close(engine.time().frameCount);
    }
    // Closing the window keeps what the player changed since the last restart, a win too.
    if (!saveAsTheRunEnds(engine) && exitCode == 0) exitCode = 1;
    if (trace) {
        trace->summary(summary.figures());
        if (std::string error = trace->finish(); !error.empty()) {
            std::fprintf(stderr, "spookhide: %s\n", error.c_str());
            if (exitCode == 0) exitCode = 1;
        }
    }
    reportFrameTimes(std::move(frameMs), window);
    if (stats) stats->print(stderr);
    devices.rumble.stopAll();
    renderer.shutdown();
    window.shutdown();
    return exitCode;
}

}  // namespace app
