/*
 * Subscribes to the engine's trace and to the log, and writes each event from either as one JSON
 * line. The constructor opens the file, registers both listeners and writes the run line; finish
 * undoes this, and the destructor calls it in case the owner did not. Only the first write error
 * is kept, to be reported by finish.
 */
#include "app/headless/trace_writer.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "host/core/log.h"

namespace app {

namespace {
// Level time rounded to the microsecond, so traces compare byte for byte across machines.
double roundedTime(double t) {
    return std::round(t * 1e6) / 1e6;
}
}  // namespace

TraceWriter::TraceWriter(host::Engine& engine, const std::string& path)
    : engine_(engine),
      path_(path == "-" ? "standard output" : path),
      file_(path == "-" ? stdout : std::fopen(path.c_str(), "w")),
      owned_(path != "-") {
    // Must precede the registrations: a throwing constructor runs no destructor, so listeners
    // holding this would be left behind.
    if (!file_) throw std::runtime_error("cannot write the trace to " + path);
    traceListener_ = engine_.trace().listen(
        [this](std::string_view type, const nlohmann::json& fields) { write(type, fields); });
    logSink_ = host::log::addSink([this](host::log::Level level, std::string_view text) {
        write("log",
              {{"level", level == host::log::Level::Error ? "error" : "info"}, {"text", text}});
    });
    write("run", {{"version", kFormatVersion}, {"seed", engine_.options().seed}});
}

TraceWriter::~TraceWriter() {
    (void)finish();
}

std::string TraceWriter::finish() {
    if (!file_) return error_;
    // Both listeners go before the file closes, so no event arrives for a closed file.
    host::log::removeSink(logSink_);
    engine_.trace().unlisten(traceListener_);
    if (std::fflush(file_) != 0 && error_.empty()) error_ = std::strerror(errno);
    if (owned_ && std::fclose(file_) != 0 && error_.empty()) error_ = std::strerror(errno);
    file_ = nullptr;
    return error_.empty() ? "" : "cannot write the trace to " + path_ + ": " + error_;
}

void TraceWriter::write(std::string_view type, const nlohmann::json& fields) {
    nlohmann::ordered_json line;
    line["frame"] = engine_.time().frameCount;
    line["t"] = roundedTime(engine_.time().levelTime);
    line["type"] = type;
    // Added after the three fixed keys, which therefore lead the line; a field of the same name
    // would overwrite one of them.
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    // Invalid UTF-8, as log text may hold, is replaced instead of throwing.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!file_) return;
    text += '\n';
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() && error_.empty())
        error_ = std::strerror(errno);
}

void TraceWriter::summary(const nlohmann::json& extra) {
    nlohmann::json fields = extra.is_object() ? extra : nlohmann::json::object();
    fields["frames"] = engine_.time().frameCount;
    write("summary", fields);
}

}  // namespace app
