#include "host/data/errors.h"

#include <algorithm>

namespace host::data {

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
    if (std::find(list_.begin(), list_.end(), text) == list_.end())
        list_.push_back(std::move(text));
}

void DataErrors::append(const DataErrors& other) {
    for (auto& e : other.list_) addText(e);
}

std::string DataErrors::joined() const {
    std::string out;
    for (auto& e : list_) {
        if (!out.empty()) out += '\n';
        out += e;
    }
    return out;
}

DataLoadError::DataLoadError(DataErrors errors)
    : std::runtime_error(errors.joined()), errors_(std::move(errors)) {}

}  // namespace host::data
