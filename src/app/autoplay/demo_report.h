// DemoReport: the readable account of an autoplayed run, one line an event as it happens
// ("  3.2 s  state     TapToStart -> Game"), built from the trace events and the error log
// lines, plus the autoplayer's own notes and a line for each level that ends; at the close,
// the levels' results together. Times are the unscaled clock's seconds since the run began.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autoplay/level_result.h"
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
    // The line of a level that has ended.
    void level(const LevelResult& result);
    // The closing account: each ended level on a line of its own.
    void closing(const std::vector<LevelResult>& results);
    // The readable text of one trace event, or empty for events the account leaves out.
    [[nodiscard]] static std::string describe(std::string_view type, const nlohmann::json& f);

    const std::string& lastState() const { return lastState_; }

private:
    void line(std::string_view kind, std::string_view text);

    host::Engine& engine_;
    std::FILE* out_;
    int traceListener_ = 0;
    int logSink_ = 0;
    std::string lastState_ = "none";
};

}  // namespace app
