// The log: info and error lines, to stderr in a readable form and to any added sink
// (tests capture it, the trace records it). Process-wide, like the platform log it stands for.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace host::log {

enum class Level { Info, Error };

using Sink = std::function<void(Level, std::string_view)>;

void write(Level level, std::string_view text);
inline void info(std::string_view text) {
    write(Level::Info, text);
}
inline void error(std::string_view text) {
    write(Level::Error, text);
}
// Formatted on the stack (a line of a few hundred characters allocates nothing).
template <class... A>
void info(fmt::format_string<A...> f, A&&... a) {
    fmt::memory_buffer line;
    fmt::format_to(std::back_inserter(line), f, std::forward<A>(a)...);
    write(Level::Info, std::string_view(line.data(), line.size()));
}
template <class... A>
void error(fmt::format_string<A...> f, A&&... a) {
    fmt::memory_buffer line;
    fmt::format_to(std::back_inserter(line), f, std::forward<A>(a)...);
    write(Level::Error, std::string_view(line.data(), line.size()));
}

// Returns an id for removeSink.
int addSink(Sink sink);
void removeSink(int id);
// Whether lines also go to stderr (on by default).
void setStderr(bool on);

struct Line {
    Level level;
    std::string text;
};

// Collects every line written while it lives; silences stderr meanwhile.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<Line>& lines() const { return lines_; }
    std::vector<std::string> texts(Level level) const;
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    int id_;
    bool hadStderr_;
};

}  // namespace host::log
