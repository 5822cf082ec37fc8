// Trace: observable events of a run (state changes, sounds, haptics, analytics, saves...),
// for headless runs, tests and bug reports. Services report here; writers subscribe, each
// saying which events it takes, and an event's fields are built only when a listener that
// takes it reads them, so events nobody needs cost no allocation in play.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace host {

// One event as a listener sees it: its type, its subject (what it is about, for the types that
// have one: a sound's clip, a clicked object's name, a haptic's kind; else empty) and its
// fields, built on the first call of fields().
class TraceEvent {
public:
    std::string_view type;
    std::string_view subject;

    const nlohmann::json& fields() const {
        if (given_) return *given_;
        if (!built_) built_.emplace(build_(context_));
        return *built_;
    }

private:
    friend class Trace;
    TraceEvent(std::string_view t, std::string_view s, const nlohmann::json* given,
               nlohmann::json (*build)(const void*), const void* context)
        : type(t), subject(s), given_(given), build_(build), context_(context) {}
    const nlohmann::json* given_;
    nlohmann::json (*build_)(const void*);
    const void* context_;
    mutable std::optional<nlohmann::json> built_;
};

class Trace {
public:
    // Takes every event, with its fields.
    using Listener = std::function<void(std::string_view type, const nlohmann::json& fields)>;
    // Which events a listener takes, by type and subject.
    using Interest = std::function<bool(std::string_view type, std::string_view subject)>;
    using Handler = std::function<void(const TraceEvent& event)>;

    // type names the event ("sound", "haptic", "state"...); fields are its data.
    void emit(std::string_view type, nlohmann::json fields = nlohmann::json::object()) const {
        if (listeners_.empty()) return;
        deliver(TraceEvent(type, {}, &fields, nullptr, nullptr));
    }
    // The same with the fields made by build() (a callable returning them), called only if a
    // listener taking the event reads them.
    template <class Build>
    void emit(std::string_view type, std::string_view subject, const Build& build) const {
        if (!wants(type, subject)) return;
        deliver(TraceEvent(
            type, subject, nullptr,
            [](const void* b) -> nlohmann::json { return (*static_cast<const Build*>(b))(); },
            &build));
    }
    bool active() const { return !listeners_.empty(); }
    // Whether any listener takes this event.
    bool wants(std::string_view type, std::string_view subject = {}) const {
        for (const auto& [id, l] : listeners_)
            if (!l.interest || l.interest(type, subject)) return true;
        return false;
    }
    int listen(Listener l) {
        return listen({}, [l = std::move(l)](const TraceEvent& e) { l(e.type, e.fields()); });
    }
    // An empty interest takes every event.
    int listen(Interest interest, Handler handler) {
        listeners_.emplace(nextId_, Entry{std::move(interest), std::move(handler)});
        return nextId_++;
    }
    void unlisten(int id) { listeners_.erase(id); }

    // The interest in the events of one type alone.
    static Interest only(std::string type) {
        return [type = std::move(type)](std::string_view t, std::string_view) { return t == type; };
    }

private:
    struct Entry {
        Interest interest;
        Handler handler;
    };
    void deliver(const TraceEvent& e) const {
        for (const auto& [id, l] : listeners_)
            if (!l.interest || l.interest(e.type, e.subject)) l.handler(e);
    }
    std::map<int, Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace host
