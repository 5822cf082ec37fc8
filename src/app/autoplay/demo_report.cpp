#include "app/autoplay/demo_report.h"

#include <iterator>

#include <fmt/format.h>

#include "host/core/log.h"

namespace app {

namespace {

std::string text(const nlohmann::json& f, const char* key) {
    if (!f.contains(key)) return {};
    const auto& v = f[key];
    return v.is_string() ? v.get<std::string>() : v.dump();
}

// Steps and the slider's ticks come every moment; the account would be nothing else.
bool everyMoment(std::string_view clip) {
    return clip == "footstep" || clip == "tick";
}

// The events the account tells of; the others' fields are never built for it.
bool told(std::string_view type, std::string_view subject) {
    if (type == "sound") return !everyMoment(subject);
    for (std::string_view t :
         {"state", "scene_load", "click", "haptic", "save", "quit", "analytics", "input"})
        if (type == t) return true;
    return false;
}

}  // namespace

DemoReport::DemoReport(host::Engine& engine, std::FILE* out) : engine_(engine), out_(out) {
    traceListener_ = engine_.trace().listen(told, [this](const host::TraceEvent& e) {
        // What happens in play is told by its subject alone, so it builds no fields.
        if (e.type == "sound" || e.type == "click" || e.type == "haptic") {
            line(e.type, e.subject);
            return;
        }
        const nlohmann::json& f = e.fields();
        if (e.type == "state" && f.contains("to")) {
            // A refused change re-enters the state it came from.
            const bool allowed = f.value("allowed", true);
            lastState_ = text(f, allowed ? "to" : "from");
        }
        std::string what = describe(e.type, f);
        if (what.empty()) return;
        line(e.type == "input" ? "play" : e.type == "scene_load" ? "scene" : e.type, what);
    });
    // Errors belong in the account; the info lines stay in the trace.
    logSink_ = host::log::addSink([this](host::log::Level level, std::string_view t) {
        if (level == host::log::Level::Error) line("error", t);
    });
    host::log::setStderr(false);
}

DemoReport::~DemoReport() {
    host::log::setStderr(true);
    host::log::removeSink(logSink_);
    engine_.trace().unlisten(traceListener_);
    std::fflush(out_);
}

void DemoReport::note(std::string_view t) {
    line("play", t);
}

void DemoReport::level(const LevelResult& result) {
    line("level", app::describe(result));
}

void DemoReport::closing(const std::vector<LevelResult>& results) {
    std::string text = results.empty() ? "no level ended\n" : "levels:\n";
    for (const LevelResult& r : results) text += "  " + app::describe(r) + "\n";
    std::fputs(text.c_str(), out_);
}

std::string DemoReport::describe(std::string_view type, const nlohmann::json& f) {
    if (type == "state") {
        std::string s = text(f, "from") + " -> " + text(f, "to");
        if (f.value("allowed", true) == false) s += " (not an allowed change)";
        return s;
    }
    if (type == "scene_load") return "scene " + text(f, "index") + " loaded";
    if (type == "click") return text(f, "object");
    if (type == "sound") {
        std::string clip = text(f, "clip");
        return everyMoment(clip) ? std::string() : clip;
    }
    if (type == "haptic") return text(f, "kind");
    if (type == "save") return "player record written (" + text(f, "key") + ")";
    if (type == "quit") return "the game asks to quit, code " + text(f, "code");
    if (type == "analytics") {
        std::string kind = text(f, "kind");
        if (kind == "design") return "design event " + text(f, "event");
        if (kind == "progression") return text(f, "status") + " " + text(f, "progression");
        return kind;
    }
    if (type == "input") {
        std::string action = text(f, "action");
        if (action == "tap") return "tap " + text(f, "object");
        if (action == "key_down") return "key " + text(f, "key");
        return {};  // the stick moves all the time; releases add nothing
    }
    return {};
}

void DemoReport::line(std::string_view kind, std::string_view t) {
    double seconds = engine_.time().unscaledTime;  // frames of 1/60 s headless, real in a window
    // Formatted on the stack: a line told in play allocates nothing.
    fmt::memory_buffer text;
    fmt::format_to(std::back_inserter(text), "{:7.1f} s  {:<9} {}\n", seconds, kind, t);
    std::fwrite(text.data(), 1, text.size(), out_);
    std::fflush(out_);  // a window's run is watched as it goes
}

}  // namespace app
