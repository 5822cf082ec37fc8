// Trace: observable events of a run (state changes, sounds, haptics, analytics, saves...),
// for headless runs, tests and bug reports. Services report here; writers subscribe.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace host {

class Trace {
public:
    using Listener = std::function<void(std::string_view type, const nlohmann::json& fields)>;

    // type names the event ("sound", "haptic", "state"...); fields are its data.
    void emit(std::string_view type, nlohmann::json fields = nlohmann::json::object()) const {
        for (auto& [id, l] : listeners_) l(type, fields);
    }
    bool active() const { return !listeners_.empty(); }
    int listen(Listener l) {
        listeners_.emplace(nextId_, std::move(l));
        return nextId_++;
    }
    void unlisten(int id) { listeners_.erase(id); }

private:
    std::map<int, Listener> listeners_;
    int nextId_ = 1;
};

}  // namespace host
