/*
 * Writes the engine's trace events and the log's lines to one stream, a JSON object per line. Both
 * sources arrive through callbacks that end in write, which stamps the frame, the time and the
 * type. The callbacks hold this object, so the destructor takes them off before it closes the
 * file.
 */
#include "app/trace_writer.h"

#include <cmath>
#include <stdexcept>

#include "host/core/log.h"

namespace app {

namespace {
// Level time rounded to the microsecond, so traces compare byte for byte across machines.
double roundedTime(double t) {
    // For example 1.23456789 becomes 1.234568.
    return std::round(t * 1e6) / 1e6;
}
}  // namespace

TraceWriter::TraceWriter(host::Engine& engine, const std::string& path)
    : engine_(engine),
      file_(path == "-" ? stdout : std::fopen(path.c_str(), "w")),
      owned_(path != "-") {
    // Thrown before either callback is registered: a constructor that throws gets no destructor
    // call to remove them.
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
    host::log::removeSink(logSink_);
    engine_.trace().unlisten(traceListener_);
    if (owned_)
        std::fclose(file_);
    else
        std::fflush(file_);
}

void TraceWriter::write(std::string_view type, const nlohmann::json& fields) {
    nlohmann::ordered_json line;
    line["frame"] = engine_.time().frameCount;
    line["t"] = roundedTime(engine_.time().levelTime);
    line["type"] = type;
    // Set after the stamps, so a field named "t" would replace the time. Fields that are no object
    // are left out.
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    // Bytes that are not valid UTF-8 are replaced; the default handler would throw from inside a
    // log call.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fputs(text.c_str(), file_);
    std::fputc('\n', file_);
}

void TraceWriter::summary(const nlohmann::json& extra) {
    nlohmann::json fields = extra.is_object() ? extra : nlohmann::json::object();
    fields["frames"] = engine_.time().frameCount;
    write("summary", fields);
}

}  // namespace app
