// Collects trace events of one type during a test.
#pragma once

#include <string>
#include <vector>

#include "host/core/engine.h"

namespace testing_support {

// Listens for as long as it lives, so it must be declared after the engine and be destroyed before
// it.
struct TraceRecorder {
    TraceRecorder(host::Engine& engine, std::string type)
        : engine_(engine), type_(std::move(type)) {
        // The listener holds this object's address, which is why copying is deleted. Each matching
        // event is copied and so outlives the callback.
        id_ = engine_.trace().listen([this](std::string_view t, const nlohmann::json& f) {
            if (t == type_) events.push_back(f);
        });
    }
    ~TraceRecorder() { engine_.trace().unlisten(id_); }
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    std::vector<nlohmann::json> events;

private:
    host::Engine& engine_;
    std::string type_;
    int id_;
};

}  // namespace testing_support
