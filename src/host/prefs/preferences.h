// Preferences: the player's small persistent store of text values under text keys, kept
// as one JSON object in prefs.json in the player's data folder. Every change is written at
// once and atomically (temporary file, flush, rename), so a crash mid-write leaves the old
// file intact. An in-memory store (no folder) serves tests and runs that must not persist.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace host::prefs {

class Preferences {
public:
    // In memory only: nothing is read or written.
    Preferences() = default;
    // Backed by folder/prefs.json; the folder is created when first written. An unreadable
    // file is logged once at error level, kept as prefs.json.unreadable, and the store
    // starts empty.
    explicit Preferences(std::filesystem::path folder);

    // $XDG_DATA_HOME/spookhide, else $HOME/.local/share/spookhide, else ./spookhide-data.
    static std::filesystem::path defaultFolder();

    bool persistent() const { return !folder_.empty(); }
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path file() const;

    [[nodiscard]] bool has(std::string_view key) const;
    // The text stored under key, if any.
    [[nodiscard]] std::optional<std::string> get(std::string_view key) const;
    // Stores value under key, replacing what was there, and writes the store. Throws
    // std::runtime_error naming the file when it cannot be written (the value stays in memory).
    void set(std::string_view key, std::string value);
    void remove(std::string_view key);

    // Keeps text that could not be understood next to the store (key.unreadable.txt in the
    // folder, or in memory) so that nothing the player had is lost.
    void keepUnreadable(std::string_view key, const std::string& text);
    // The last text kept for key by keepUnreadable, if any.
    [[nodiscard]] std::optional<std::string> unreadable(std::string_view key) const;

private:
    void write() const;

    std::filesystem::path folder_;
    std::map<std::string, std::string, std::less<>> values_;
    std::map<std::string, std::string, std::less<>> unreadable_;
};

}  // namespace host::prefs
