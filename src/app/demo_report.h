// DemoReport: the readable account of a demo run, one line an event as it happens
// ("  3.2 s  state     TapToStart -> Game"), built from the trace events and the error log
// lines, plus the autoplayer's own notes. Times are seconds of frames since the run began.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/core/engine.h"

namespace app {

class DemoReport {
public:
    DemoReport(host::Engine& engine, std::FILE* out);
    ~DemoReport();
    DemoReport(const DemoReport&) = delete;
    DemoReport& operator=(const DemoReport&) = delete;

    // One line of the autoplayer's own.
    void note(std::string_view text);
    // The readable text of one trace event, or empty for events the account leaves out.
    [[nodiscard]] static std::string describe(std::string_view type, const nlohmann::json& f);

    // Times the game state became Game: the levels played, replays included.
    int levelsPlayed() const { return levelsPlayed_; }
    const std::string& lastState() const { return lastState_; }
    // The progression of the last level started ("0", "1"...), "none" before any.
    const std::string& lastLevel() const { return lastLevel_; }

private:
    void line(std::string_view kind, std::string_view text);

    host::Engine& engine_;
    std::FILE* out_;
    int traceListener_ = 0;
    int logSink_ = 0;
    int levelsPlayed_ = 0;
    std::string lastState_ = "none";
    std::string lastLevel_ = "none";
};

}  // namespace app
