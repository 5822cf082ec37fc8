// TraceWriter: writes the run's observable events as JSON lines, one event a line, each with
// the frame number and the level-clock time. The format is documented in docs/trace.md.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "host/core/engine.h"

namespace app {

class TraceWriter {
public:
    static constexpr int kFormatVersion = 1;

    // path "-" writes to standard output. Throws std::runtime_error if the file cannot be opened.
    TraceWriter(host::Engine& engine, const std::string& path);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // Writes one event now.
    void write(std::string_view type, const nlohmann::json& fields);
    // The closing summary line; extra holds the game's own figures.
    void summary(const nlohmann::json& extra);
    // Stops listening, flushes and closes the file. "" when every line reached it, else what
    // went wrong ("cannot write the trace to PATH: No space left on device").
    [[nodiscard]] std::string finish();

private:
    host::Engine& engine_;
    std::string path_;
    std::string error_;  // the first write error
    std::FILE* file_;
    bool owned_;
    int traceListener_ = 0;
    int logSink_ = 0;
};

}  // namespace app
