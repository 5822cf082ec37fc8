// Errors found while reading level data. A load collects every error of the files it reads
// and reports them together; nothing is built when there is any.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace host::data {

// Where in the data an error sits: the file as shown to the designer and, inside a scene or
// prefab, the object path ("/Level/Mobs/Mob3").
struct Location {
    std::string file;
    std::string objectPath;
};

class DataErrors {
public:
    // How many errors a message shows before it counts the rest.
    static constexpr std::size_t kShown = 50;

    // "file: /Obj/Path where: message"; where is e.g. "PeacefulMobComponent._runningSpeed".
    void add(const Location& at, std::string_view where, std::string_view message);
    void addText(std::string text);
    void append(const DataErrors& other);
    bool empty() const { return list_.empty(); }
    std::size_t size() const { return list_.size(); }
    // In the order found, each message once.
    const std::vector<std::string>& list() const { return list_; }
    // The first shown errors, one a line, then "... and N more errors" for the rest.
    std::string joined(std::size_t shown = SIZE_MAX) const;

private:
    std::vector<std::string> list_;
    std::unordered_set<std::string> seen_;  // the same texts, to find a repeat at once
};

// Thrown by every load that found errors; what() holds the first kShown of them, one a line,
// and the count of the rest; errors() holds them all.
class DataLoadError : public std::runtime_error {
public:
    explicit DataLoadError(DataErrors errors);
    const std::vector<std::string>& errors() const { return errors_.list(); }

private:
    DataErrors errors_;
};

}  // namespace host::data
