/*
 * Turns game events into JSON objects, reports them to the engine's trace and appends them as
 * lines to a log file of limited size. The public event calls only build an object and hand it to
 * record(), which stamps it, traces it and then calls rotateBefore() ahead of opening the file.
 * initialize() has to come first, because record() drops whatever arrives earlier. After one
 * failed write, later events reach the trace alone.
 */
#include "host/sdk/analytics.h"

#include <fstream>
#include <system_error>

#include "host/core/engine.h"
#include "host/core/log.h"

namespace host::sdk {

std::string_view toString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "Unknown";
}

Analytics::Analytics(Engine& engine, std::filesystem::path dataFolder, std::uintmax_t maxFileBytes)
    : engine_(engine), folder_(std::move(dataFolder)), maxFileBytes_(maxFileBytes) {}

std::filesystem::path Analytics::rotatedFile(int n) const {
    std::filesystem::path p = file();
    p += '.';
    p += std::to_string(n);
    return p;
}

void Analytics::rotateBefore(std::size_t adding) {
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(file(), ec);
    // A missing file sets ec and needs no rotation. An empty one is left alone too, so a line
    // longer than the limit is still written. With a limit of 100 and 90 bytes on disk, a 10-byte
    // line fits and an 11-byte line rotates.
    if (ec || size == 0 || size + adding <= maxFileBytes_) return;
    // analytics.jsonl.1 is the newest of the older files; the oldest goes.
    for (int n = kKeptFiles; n > 1; --n)
        std::filesystem::rename(rotatedFile(n - 1), rotatedFile(n), ec);
    // Comes after the loop, which has already moved .1 to .2, so the live file takes a free name.
    // Errors from the renames are not read: .1 does not exist yet at the first rotation.
    std::filesystem::rename(file(), rotatedFile(1), ec);
}

Analytics& Analytics::install(Engine& engine, std::filesystem::path dataFolder) {
    return engine.services().emplace<Analytics>(engine, std::move(dataFolder));
}

std::filesystem::path Analytics::file() const {
    return folder_.empty() ? folder_ : folder_ / "analytics.jsonl";
}

void Analytics::initialize() {
    if (initialized_) return;
    initialized_ = true;
    engine_.trace().emit("analytics", {{"kind", "initialize"}});
}

void Analytics::designEvent(std::string_view eventName) {
    record({{"kind", "design"}, {"event", eventName}});
}

void Analytics::progressionEvent(ProgressionStatus status, std::string_view progression) {
    record({{"kind", "progression"}, {"status", toString(status)}, {"progression", progression}});
}

void Analytics::record(nlohmann::json event) {
    if (!initialized_) {
        host::log::error("analytics: event {} sent before the SDK was initialised; dropped",
                         event.dump());
        return;
    }
    event["frame"] = engine_.time().frameCount;
    event["unscaledTime"] = engine_.time().unscaledTime;
    engine_.trace().emit("analytics", event);
    if (folder_.empty() || writeFailed_) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::string line = event.dump() + '\n';
    rotateBefore(line.size());
    std::ofstream out(file(), std::ios::app);
    out << line;
    // Flushed before the test, so a failure to write buffered text shows in the stream state; a
    // failed open shows there as well.
    out.flush();
    if (!out) {
        // Analytics never stops the game; say it once.
        writeFailed_ = true;
        host::log::error("analytics: cannot write {}; events go to the trace only",
                         file().string());
    }
}

}  // namespace host::sdk
