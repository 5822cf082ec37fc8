/*
 * Sends each log line to stderr, when that is on, and then to the sinks in the order they were
 * added. One process-wide State holds the sinks, the id counter and the stderr flag. A Capture is
 * itself a sink, so it sees the same lines.
 */
#include "host/core/log.h"

#include <cstdio>
#include <map>

namespace host::log {

namespace {
struct State {
    std::map<int, Sink> sinks;
    int nextId = 1;
    bool toStderr = true;
};
State& state() {
    static State s;
    return s;
}
bool stderrOn() {
    return state().toStderr;
}
}  // namespace

void write(Level level, std::string_view text) {
    State& s = state();
    if (s.toStderr) {
        // The view need not end in a null, so its length goes in as the precision.
        std::fprintf(stderr, "%s %.*s\n", level == Level::Error ? "[error]" : "[info] ",
                     static_cast<int>(text.size()), text.data());
    }
    for (auto& [id, sink] : s.sinks) sink(level, text);
}

int addSink(Sink sink) {
    State& s = state();
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void removeSink(int id) {
    state().sinks.erase(id);
}

void setStderr(bool on) {
    state().toStderr = on;
}

// The flag is read before it is cleared, so a nested Capture puts back false.
Capture::Capture() : hadStderr_(stderrOn()) {
    setStderr(false);
    id_ = addSink([this](Level l, std::string_view t) { lines_.push_back({l, std::string(t)}); });
}

Capture::~Capture() {
    removeSink(id_);
    setStderr(hadStderr_);
}

std::vector<std::string> Capture::texts(Level level) const {
    std::vector<std::string> out;
    for (auto& l : lines_)
        if (l.level == level) out.push_back(l.text);
    return out;
}

bool Capture::contains(std::string_view text) const {
    for (auto& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace host::log
