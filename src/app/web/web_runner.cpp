#include "app/web/web_runner.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "app/compose/autoplay_run.h"
#include "app/compose/debug_overlay.h"
#include "app/compose/player_settings.h"
#include "app/compose/window_input.h"
#include "app/frontend/frame_clock.h"
#include "app/frontend/gl_renderer.h"
#include "app/headless/frame_stats.h"
#include "app/headless/input_script.h"
#include "app/headless/run_summary.h"
#include "app/headless/scripted_input.h"
#include "app/headless/trace_writer.h"
#include "app/web/phone_lifecycle.h"
#include "app/web/web_canvas.h"
#include "app/web/web_fonts.h"
#include "framework/bootstrap.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/render/render_model.h"
#include "host/ui/canvas.h"
#include "host/ui/rect_transform.h"

namespace app::web {

namespace fe = frontend;

namespace {

// clang-format off
EM_JS(void, tellPage, (const char* what, double value), {
    if (window.spook) window.spook[UTF8ToString(what)] = value;
});
EM_JS(void, tellPageText, (const char* what, const char* text), {
    if (window.spook) window.spook[UTF8ToString(what)] = UTF8ToString(text);
});
EM_JS(void, tellPageEvent, (const char* json), {
    if (window.spook) (window.spook.events = window.spook.events || []).push(JSON.parse(UTF8ToString(json)));
});
EM_JS(void, tellPagePoint, (double x, double y), {
    if (window.spook) window.spook.point = [x, y];
});
EM_JS(void, tellPagePoint3, (double x, double y, double z), {
    if (window.spook) window.spook.point = [x, y, z];
});
// The page's hooks for its tests (web/page.js): a fixed 1/60 s a frame, and holding the game
// still from a frame on while touches are sent, so that they land in a known frame.
EM_JS(int, pageWantsFixedStep, (), {
    return window.spook && window.spook.fixedStep ? 1 : 0;
});
EM_JS(int, pageHolds, (double frame), {
    const at = window.spook ? window.spook.holdAt : null;
    return typeof at === 'number' && frame >= at ? 1 : 0;
});
// clang-format on

host::Engine* pageEngine = nullptr;  // for spook_screen_point

// How long a scripted run's frames may take before the page draws a picture.
constexpr double kScriptedFrameBudgetMs = 25;

struct WebRun {
    WebRun(host::Engine& e, const RunOptions& o, WebDevices d)
        : engine(e),
          options(o),
          devices(d),
          summary(e),
          overlay(e),
          input(e),
          phone(e),
          scripted(e) {}

    host::Engine& engine;
    const RunOptions& options;
    WebDevices devices;
    WebCanvas canvas;
    fe::GlRenderer renderer;
    std::optional<InputScript> script;
    std::unique_ptr<TraceWriter> trace;
    RunSummary summary;
    DebugOverlay overlay;
    WindowInput input;
    PhoneLifecycle phone;
    ScriptedInput scripted;
    std::optional<AutoplayRun> autoplay;
    std::optional<FrameStats> stats;  // --stats: the same figures as a native run prints
    fe::FrameClock clock;
    std::vector<fe::InputEvent> events;
    std::int64_t frames = 0;
    std::int64_t lastFrame = 0;  // a scripted run's length; 0: no end
    bool fixedStep = false;      // 1/60 s a frame: a script, or the page's tests
    bool ended = false;
    bool firstFrameTold = false;
    double stepTotalMs = 0;  // the engine's steps, for the page's measurements
};

void finish(WebRun& run, int exitCode) {
    run.ended = true;
    host::Engine& engine = run.engine;
    if (engine.quitRequested() && exitCode == 0) exitCode = engine.quitCode() == 0 ? 0 : 3;
    if (run.autoplay) {
        if (exitCode == 0) exitCode = run.autoplay->exitCode();
        run.autoplay->close(engine.time().frameCount);
    }
    Orvane::Bootstrap::SaveGame();
    if (run.trace) {
        run.trace->summary(run.summary.figures());
        if (std::string error = run.trace->finish(); !error.empty()) {
            std::fprintf(stderr, "spookhide: %s\n", error.c_str());
            if (exitCode == 0) exitCode = 1;
        }
        run.trace.reset();
    }
    std::printf("spookhide: run ended after %lld frames, exit code %d\n",
                static_cast<long long>(run.frames), exitCode);
    if (run.stats) run.stats->print(stdout);
    std::fflush(stdout);
    tellPage("done", exitCode);
}

// One engine frame with this animation frame's events (only the first of several gets them).
void step(WebRun& run, double dt) {
    host::Engine& engine = run.engine;
    for (const fe::InputEvent& e : run.events) {
        if (e.type == fe::InputEventType::Resized) {
            engine.setScreenSize(run.canvas.drawableWidth(), run.canvas.drawableHeight());
            engine.setSafeInsets(run.canvas.safeInsets());
        }
        if (e.type == fe::InputEventType::KeyDown && !e.repeat && e.name == "F3")
            run.overlay.toggle();
        run.input.handle(e);
        // Hidden, the record was saved at once (a hidden page may never come back); shown,
        // the pause screen opens.
        run.phone.handle(e);
    }
    run.events.clear();
    if (run.autoplay && !run.autoplay->beforeFrame()) return finish(run, 0);
    if (run.script) {
        try {
            run.script->playUntil(double(run.frames) / 60.0, run.scripted);
        } catch (const ScriptError& e) {
            std::fprintf(stderr, "spookhide: %s\n", e.what());
            return finish(run, 2);
        }
    }
    const double start = emscripten_get_now();
    if (run.stats) run.stats->beforeFrame();
    engine.step(float(dt));
    if (run.stats) run.stats->afterFrame();
    const double ms = emscripten_get_now() - start;
    run.stepTotalMs += ms;
    ++run.frames;
    run.phone.afterFrame();
    tellPage("stepMs", ms);
    tellPage("stepTotalMs", run.stepTotalMs);
    if (engine.quitRequested() || (run.lastFrame && run.frames >= run.lastFrame)) finish(run, 0);
}

void frame(void* user) {
    WebRun& run = *static_cast<WebRun*>(user);
    host::Engine& engine = run.engine;
    auto& model = engine.services().get<host::render::RenderModel>();
    // Held, the events wait in the canvas for the frame that steps.
    const bool held = pageHolds(double(run.frames)) != 0;
    run.events.clear();
    if (!held) run.canvas.takeEvents(model.drawList().canvasSize, run.events);
    if (!run.ended && !held) {
        const double begun = emscripten_get_now();
        double dt = run.clock.advance(begun / 1000.0);
        if (run.fixedStep)
            dt = 1.0 / 60.0;
        else
            engine.setRealTime(run.clock.realTime());
        step(run, dt);
        // A script (or a test's fixed steps) runs ahead of the clock, several frames to a
        // picture, as a headless run runs it: the run is the same however often the page draws.
        while (run.fixedStep && !run.ended && !pageHolds(double(run.frames)) &&
               emscripten_get_now() - begun < kScriptedFrameBudgetMs)
            step(run, dt);
    }
    host::render::DrawList& list = model.drawList();
    std::size_t uiBefore = list.ui.size(), linesBefore = list.debugLines.size();
    run.overlay.append(list, 0.0f);
    run.renderer.render(list, run.canvas.drawableWidth(), run.canvas.drawableHeight());
    list.ui.resize(uiBefore);
    list.debugLines.resize(linesBefore);
    if (!run.firstFrameTold && run.frames >= 1) {
        run.firstFrameTold = true;
        tellPage("firstFrame", emscripten_get_now());
    }
    tellPage("frames", double(run.frames));
}

}  // namespace

// The screen point (drawable pixels from the top left) of an active interface object's
// centre, for the page's tests to touch: window.spook.point = [x, y]; 0 when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE int spook_screen_point(const char* name) {
    if (!pageEngine || !name) return 0;
    host::GameObject* target = pageEngine->scene().find(name);
    auto* rect = target ? target->getComponent<host::ui::RectTransform>() : nullptr;
    host::ui::Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
    if (!canvas || !target->activeInHierarchy()) return 0;
    const host::Vec2 centre = rect->worldRect().center();
    const float s = canvas->scaleFactor();
    tellPagePoint(centre.x * s, pageEngine->screenSize().y - centre.y * s);
    return 1;
}

// An object's world position, for the page's tests to see it move: window.spook.point =
// [x, y, z]; 0 when there is no such object.
extern "C" EMSCRIPTEN_KEEPALIVE int spook_world_point(const char* name) {
    if (!pageEngine || !name) return 0;
    host::GameObject* target = pageEngine->scene().find(name);
    if (!target) return 0;
    const host::Vec3 p = target->transform().position();
    tellPagePoint3(p.x, p.y, p.z);
    return 1;
}

int startWebRun(host::Engine& engine, const RunOptions& options, WebDevices devices) {
    auto run = std::make_unique<WebRun>(engine, options, devices);
    if (!options.inputFile.empty()) {
        try {
            run->script = InputScript::load(options.inputFile);
        } catch (const ScriptError& e) {
            std::fprintf(stderr, "spookhide: %s\n", e.what());
            return 2;
        }
        run->lastFrame = options.headlessFrames();
    }
    run->fixedStep = run->script || pageWantsFixedStep();
    pageEngine = &engine;
    // For the page's tests only: the game state (window.spook.state), and the moments of play
    // a test plays by (window.spook.events: hiding, the slider, scares, coming out, states,
    // saves), as the trace names them. Those alone: the other events build no fields for it.
    auto told = [](std::string_view type, std::string_view) {
        return type == "state" || type == "hide" || type == "appear" || type == "slider" ||
               type == "scare" || type == "save";
    };
    if (pageWantsFixedStep())
        engine.trace().listen(told, [&engine](const host::TraceEvent& e) {
            const std::string_view type = e.type;
            const nlohmann::json& fields = e.fields();
            if (type == "state" && fields.contains("to") && fields["to"].is_string())
                tellPageText("state", fields["to"].get<std::string>().c_str());
            nlohmann::json event = fields;
            event["type"] = type;
            event["frame"] = engine.time().frameCount;
            tellPageEvent(event.dump().c_str());
        });
    std::string error;
    if (!run->canvas.init("#canvas", error) || !run->renderer.init(webRendererConfig(), error)) {
        std::fprintf(stderr, "spookhide: %s\n", error.c_str());
        return 1;
    }
    if (const auto* settings = engine.services().find<PlayerSettings>();
        settings && devices.vibration)
        devices.vibration->setStrength(settings->rumbleStrength);
    engine.setScreenSize(run->canvas.drawableWidth(), run->canvas.drawableHeight());
    engine.setSafeInsets(run->canvas.safeInsets());
    if (!options.traceFile.empty()) {
        try {
            run->trace = std::make_unique<TraceWriter>(engine, options.traceFile);
        } catch (const std::runtime_error& e) {
            std::fprintf(stderr, "spookhide: %s\n", e.what());
            return 2;
        }
    }
    if (options.autoplayed()) run->autoplay.emplace(engine, options, stdout);
    if (options.stats) run->stats.emplace(engine, run->lastFrame ? run->lastFrame : 1 << 16);
    engine.loadScene(0);
    // The page owns the run from here; it ends with the page.
    emscripten_set_main_loop_arg(frame, run.release(), 0, false);
    return 0;
}

}  // namespace app::web
