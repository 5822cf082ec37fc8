// Analytics: the game's analytics SDK. Design events (a name) and progression events (a
// status and one progression string) are appended as JSON lines to analytics.jsonl in the
// player's data folder (rotated past a size, so it never grows without end) and reported to
// the trace as "analytics" events. It holds no keys:
// nothing secret can reach the file, the log or the trace. Events sent before initialize()
// are dropped with an error line, as the real SDK refuses them.
#pragma once

#include <cstdint>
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
    // Past this size the file is rotated: it becomes analytics.jsonl.1 (the one before that
    // .2, and so on, kKeptFiles of them), and a new one starts.
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;
    static constexpr int kKeptFiles = 2;

    // dataFolder: where analytics.jsonl is written (created when missing). Empty: events go
    // to the trace only.
    Analytics(Engine& engine, std::filesystem::path dataFolder,
              std::uintmax_t maxFileBytes = kMaxFileBytes);
    static Analytics& install(Engine& engine, std::filesystem::path dataFolder);

    void initialize();
    bool initialized() const { return initialized_; }
    void designEvent(std::string_view eventName);
    void progressionEvent(ProgressionStatus status, std::string_view progression);

    // The file events are appended to, or empty.
    std::filesystem::path file() const;

    // The n-th older file, analytics.jsonl.n.
    std::filesystem::path rotatedFile(int n) const;

private:
    void record(nlohmann::json event);
    // Rotates the file when adding bytes to it would take it past the limit.
    void rotateBefore(std::size_t adding);

    Engine& engine_;
    std::filesystem::path folder_;
    std::uintmax_t maxFileBytes_;
    bool initialized_ = false;
    bool writeFailed_ = false;
};

}  // namespace host::sdk
