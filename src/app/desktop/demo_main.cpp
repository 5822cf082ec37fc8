// frontend_demo: opens the window, draws the hand-built demo room, logs input as JSON lines,
// optionally takes a screenshot and exits, and reports the frame time it measured.
#include <SDL.h>
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

#include "app/desktop/screenshot.h"
#include "app/desktop/window.h"
#include "app/frontend/demo_scene.h"
#include "app/frontend/frame_clock.h"
#include "app/frontend/gl_api.h"
#include "app/frontend/gl_renderer.h"

namespace fe = app::frontend;

namespace {

// The command line fills these in directly, except size, which main parses from its WIDTHxHEIGHT
// text.
struct Options {
    fe::WindowSize size;
    std::string screenshot;
    double screenshotAt = 0;
    std::string eventsOut;
    long frames = 0;  // 0: until quit or screenshot
    bool vsync = true;
    bool multisample = true;
    bool debug = false;
};

// Each event type writes just the fields that mean something for it, so a key event has no
// coordinates and a pointer event no key name.
nlohmann::json toJson(const fe::InputEvent& e) {
    nlohmann::json j{{"type", fe::toString(e.type)}};
    using T = fe::InputEventType;
    switch (e.type) {
        case T::PointerDown:
        case T::PointerMove:
        case T::PointerUp:
            j["pointer"] = e.pointerId;
            j["button"] = e.button;
            j["x"] = e.canvas.x;
            j["y"] = e.canvas.y;
            break;
        case T::KeyDown:
        case T::KeyUp:
            j["key"] = e.name;
            j["repeat"] = e.repeat;
            break;
        case T::Resized:
            j["width"] = e.width;
            j["height"] = e.height;
            break;
        default:
            // Other events carry a name only when they have one; an axis also writes its value,
            // even when that is 0.
            if (!e.name.empty()) j["name"] = e.name;
            if (e.type == T::GamepadAxis) j["value"] = e.value;
            break;
    }
    return j;
}

// Takes the times by reference and alters them: the first is dropped and the rest are sorted,
// which the median and the percentile rely on. Fewer than two times would leave nothing to
// average. With 201 frames, 200 remain; the median is the entry at index 100, the upper of the two
// middle ones, and p95 is the one at index 200 * 95 / 100 = 190.
void reportFrameTimes(std::vector<double>& ms, const fe::Window& window) {
    if (ms.size() < 2) return;
    ms.erase(ms.begin());  // the first frame uploads everything
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    std::printf(
        "frame time over %zu frames at %dx%d (%d samples): mean %.2f ms, median %.2f ms, "
        "p95 %.2f ms\n",
        ms.size(), window.drawableWidth(), window.drawableHeight(), window.samples(),
        sum / ms.size(), ms[ms.size() / 2], ms[ms.size() * 95 / 100]);
}

}  // namespace

// Checks the arguments and the events file before opening a window, then starts the renderer and
// loops over input, drawing, measuring and swapping. Exit code 2 means bad arguments or an events
// file that cannot be opened; 1 means the window, the renderer or the screenshot failed.
int main(int argc, char** argv) {
    CLI::App cli{"Front end demo: draws a hand-built room through the desktop adapters."};
    Options opt;
    std::string windowText = "540x960";
    cli.add_option("--window", windowText, "Window size WIDTHxHEIGHT");
    cli.add_option("--screenshot", opt.screenshot, "Write a PNG of the window here and exit");
    cli.add_option("--screenshot-at", opt.screenshotAt, "Seconds after start for the screenshot")
        ->check(CLI::Range(0.0, 3600.0));
    cli.add_option("--events-out", opt.eventsOut, "Append received input events as JSON lines");
    cli.add_option("--frames", opt.frames, "Stop after this many frames")
        ->check(CLI::PositiveNumber);
    // The leading "!" makes the flag store false, so the option stays true unless --no-vsync is
    // given.
    cli.add_flag("!--no-vsync", opt.vsync, "Do not wait for vertical sync");
    cli.add_flag("!--no-msaa", opt.multisample, "Do not ask for multisampling");
    cli.add_flag("--debug", opt.debug, "Start with the F3 debug overlay on");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help through the same exception with code 0, which is kept; its various
        // error codes all become 2.
        return cli.exit(e) == 0 ? 0 : 2;
    }
    auto parsed = fe::parseWindowSize(windowText);
    if (!parsed.size) {
        std::fprintf(stderr, "frontend_demo: %s\n", parsed.error.c_str());
        return 2;
    }
    opt.size = *parsed.size;

    std::ofstream events;
    if (!opt.eventsOut.empty()) {
        // Append mode keeps the events of earlier runs in the file.
        events.open(opt.eventsOut, std::ios::app);
        if (!events) {
            std::fprintf(stderr, "frontend_demo: cannot write %s\n", opt.eventsOut.c_str());
            return 2;
        }
    }

    // The window comes before the renderer because the renderer needs its GL context. Being
    // declared first, it is also destroyed last on an early return.
    fe::Window window;
    fe::WindowConfig config;
    config.title = "Spookhide";
    config.size = opt.size;
    config.vsync = opt.vsync;
    config.multisample = opt.multisample;
    if (!window.init(config)) {
        std::fprintf(stderr, "frontend_demo: %s\n", window.error().c_str());
        return 1;
    }
    fe::GlRenderer renderer;
    std::string error;
    if (!renderer.init({}, error)) {
        std::fprintf(stderr, "frontend_demo: %s\n", error.c_str());
        return 1;
    }
    std::printf("GL %s on %s, %d samples, vsync %s\n",
                reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)), window.samples(),
                window.vsync() ? "on" : "off");
    // Shows the line at once even when stdout is a pipe, where it would otherwise wait in the
    // buffer.
    std::fflush(stdout);

    fe::demo::DemoScene scene;
    scene.setDebug(opt.debug);
    fe::FrameClock clock;
    std::vector<fe::InputEvent> input;
    std::vector<double> frameMs;
    int exitCode = 0;
    bool running = true;
    for (long frame = 0; running; ++frame) {
        // The counter divided by its frequency gives seconds.
        double now = double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
        clock.advance(now);
        input.clear();
        window.pollEvents({1080, 1920}, input);
        for (const auto& e : input) {
            // Clearing running does not leave the loop at once: the remaining events are handled
            // and this frame is still drawn, timed and swapped.
            if (e.type == fe::InputEventType::Quit) running = false;
            if (e.type == fe::InputEventType::KeyDown && e.name == "Escape") running = false;
            scene.handle(e);
            if (events) events << toJson(e).dump() << '\n' << std::flush;
        }
        // Timing starts after the input is handled and ends before the swap, so a wait for
        // vertical sync in the swap is not counted as drawing time.
        auto start = std::chrono::steady_clock::now();
        // The scene is given the previous frame's time, since this one is not known yet; the first
        // frame has none to give.
        if (!frameMs.empty()) scene.setFrameMs(float(frameMs.back()));
        const auto& list = scene.build(float(clock.realTime()));
        renderer.render(list, window.drawableWidth(), window.drawableHeight());
        glFinish();  // so the measured time includes the software rasteriser's work
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        // Taken after glFinish and before the swap, because the back buffer's contents are
        // undefined once it has been swapped. A failed screenshot ends the run as well, with exit
        // code 1.
        if (!opt.screenshot.empty() && clock.realTime() >= opt.screenshotAt) {
            if (!fe::saveScreenshot(opt.screenshot, window.drawableWidth(), window.drawableHeight(),
                                    error)) {
                std::fprintf(stderr, "frontend_demo: %s\n", error.c_str());
                exitCode = 1;
            } else {
                std::printf("screenshot written to %s\n", opt.screenshot.c_str());
            }
            running = false;
        }
        window.swap();
        // frame counts from 0, so with --frames 3 the loop stops at frame 2, after three drawn
        // frames; the report then covers two of them.
        if (opt.frames > 0 && frame + 1 >= opt.frames) running = false;
    }
    // The report asks the window for its size and sample count, so it comes before the shutdown.
    // The renderer goes next, while the window and its GL context still exist.
    reportFrameTimes(frameMs, window);
    renderer.shutdown();
    window.shutdown();
    return exitCode;
}
