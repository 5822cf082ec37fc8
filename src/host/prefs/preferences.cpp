#include "host/prefs/preferences.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "host/core/log.h"

namespace host::prefs {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Writes through a temporary file in the same folder so the rename is atomic.
void writeAtomically(const fs::path& target, const std::string& text) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    fs::path tmp = target;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) throw std::runtime_error("cannot write preferences file " + tmp.string());
    }
    fs::rename(tmp, target, ec);
    if (ec) {
        fs::remove(tmp, ec);
        throw std::runtime_error("cannot replace preferences file " + target.string());
    }
}

}  // namespace

Preferences::Preferences(fs::path folder) : folder_(std::move(folder)) {
    auto text = readFile(file());
    if (!text) return;
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    bool ok = j.is_object();
    if (ok)
        for (auto& [k, v] : j.items())
            if (!v.is_string()) ok = false;
    if (!ok) {
        log::error("Preferences file {} is not a JSON object of texts; starting empty, kept as {}",
                   file().string(), file().string() + ".unreadable");
        try {
            fs::path copy = file();
            copy += ".unreadable";
            writeAtomically(copy, *text);
        } catch (const std::exception& e) {
            log::error("{}", e.what());
        }
        return;
    }
    for (auto& [k, v] : j.items()) values_[k] = v.get<std::string>();
}

fs::path Preferences::defaultFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / "spookhide";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "spookhide";
    return fs::path("spookhide-data");
}

fs::path Preferences::file() const {
    return folder_.empty() ? fs::path() : folder_ / "prefs.json";
}

bool Preferences::has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::optional<std::string> Preferences::get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void Preferences::set(std::string_view key, std::string value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    write();
}

void Preferences::remove(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    write();
}

void Preferences::keepUnreadable(std::string_view key, const std::string& text) {
    unreadable_[std::string(key)] = text;
    if (!persistent()) return;
    writeAtomically(folder_ / (std::string(key) + ".unreadable.txt"), text);
}

std::optional<std::string> Preferences::unreadable(std::string_view key) const {
    auto it = unreadable_.find(key);
    if (it != unreadable_.end()) return it->second;
    if (persistent()) return readFile(folder_ / (std::string(key) + ".unreadable.txt"));
    return std::nullopt;
}

void Preferences::write() const {
    if (!persistent()) return;
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values_) j[k] = v;
    writeAtomically(file(), j.dump(1, '\t'));
}

}  // namespace host::prefs
