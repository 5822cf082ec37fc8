/*
 * Formats load errors into single lines and keeps each distinct line once, in the order found, so
 * lists from nested files can be merged freely.
 */
#include "host/data/errors.h"

namespace host::data {

// Absent parts leave no stray separators: with an object path and where the line reads "f.json:
// /Level/Mob layer: message", without where "f.json: /Level/Mob: message".
void DataErrors::add(const Location& at, std::string_view where, std::string_view message) {
    std::string text = at.file + ": ";
    if (!at.objectPath.empty()) {
        text += at.objectPath;
        text += where.empty() ? ": " : " ";
    }
    if (!where.empty()) {
        text += where;
        text += ": ";
    }
    text += message;
    addText(std::move(text));
}

void DataErrors::addText(std::string text) {
    // The same broken file reached through several references is reported once.
    if (seen_.insert(text).second) list_.push_back(std::move(text));
}

void DataErrors::append(const DataErrors& other) {
    for (auto& e : other.list_) addText(e);
}

std::string DataErrors::joined(std::size_t shown) const {
    std::string out;
    for (std::size_t i = 0; i < list_.size() && i < shown; ++i) {
        if (!out.empty()) out += '\n';
        out += list_[i];
    }
    // With 53 errors and 50 shown the last line counts 3 more errors; with 51 it says "1 more
    // error".
    if (list_.size() > shown)
        out += "\n... and " + std::to_string(list_.size() - shown) + " more " +
               (list_.size() - shown == 1 ? "error" : "errors");
    return out;
}

// The base class is initialised first, so the message is made before the list is moved away.
DataLoadError::DataLoadError(DataErrors errors)
    : std::runtime_error(errors.joined(DataErrors::kShown)), errors_(std::move(errors)) {}

}  // namespace host::data
