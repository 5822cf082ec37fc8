// Analytics: the game's analytics SDK. Design events (a name) and progression events (a
// status and one progression string) are appended as JSON lines to analytics.jsonl in the
// player's data folder and reported to the trace as "analytics" events. It holds no keys:
// nothing secret can reach the file, the log or the trace. Events sent before initialise()
// are dropped with an error line, as the real SDK refuses them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace host {
class Engine;
}

namespace host::sdk {

enum class ProgressionStatus { Start, Complete, Fail };

std::string_view toString(ProgressionStatus status);

class Analytics {
public:
    // dataFolder: where analytics.jsonl is written (created when missing). Empty: events go
    // to the trace only.
    Analytics(Engine& engine, std::filesystem::path dataFolder);
    static Analytics& install(Engine& engine, std::filesystem::path dataFolder);

    void initialize();
    bool initialized() const { return initialized_; }
    void designEvent(std::string_view eventName);
    void progressionEvent(ProgressionStatus status, std::string_view progression);

    // The file events are appended to, or empty.
    std::filesystem::path file() const;

private:
    void record(nlohmann::json event);

    Engine& engine_;
    std::filesystem::path folder_;
    bool initialized_ = false;
    bool writeFailed_ = false;
};

}  // namespace host::sdk
