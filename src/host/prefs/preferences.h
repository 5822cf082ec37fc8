// Preferences: the player's small persistent store of text values under text keys, kept
// as one JSON object in prefs.json in the player's data folder. Every change is written at
// once and atomically (atomic_file.h), so a crash or a power loss mid-write leaves the old
// file whole. One instance at a time writes a data folder: it holds a lock on the folder
// (prefs.lock); a second instance, or one that could not read an existing record, plays on
// without saving rather than risk the player's progress. An in-memory store (no folder)
// serves tests and runs that must not persist. Another store of the same kind may live in the
// same folder under a file name of its own (its lock named after it: stars.json, stars.lock).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace host::prefs {

class Preferences {
public:
    // Kept copies of unreadable text: a few, the oldest go first.
    static constexpr int kKeptCopies = 5;
    static constexpr const char* kFileName = "prefs.json";

    // In memory only: nothing is read or written.
    Preferences() = default;
    // Backed by folder/prefs.json; the folder is made if missing. Each problem is one error
    // line: another instance holds the folder (nothing is saved); the file exists but cannot
    // be read (nothing is saved, nothing overwritten); the text is not a JSON object (a copy
    // is kept as prefs.json.unreadable-TIME with the original's permissions and the store
    // starts empty); some values are not texts (they are kept in the file as they are).
    explicit Preferences(std::filesystem::path folder, std::string fileName = kFileName);
    // Reads folder/prefs.json as the constructor above does, but neither locks the folder nor
    // ever writes there: changes stay in memory. For runs that play from the player's record
    // without being theirs to change (a chosen level, the autoplayer).
    struct ReadOnly {};
    Preferences(std::filesystem::path folder, ReadOnly, std::string fileName = kFileName);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // $XDG_DATA_HOME/spookhide, else $HOME/.local/share/spookhide, else ./spookhide-data.
    static std::filesystem::path defaultFolder();

    bool persistent() const { return !folder_.empty(); }
    // Whether changes reach the file: persistent, this instance holds the folder and the
    // record it found could be read.
    bool saving() const { return saving_; }
    // Whether the last write of the store failed: the newest values are in memory only.
    bool lastWriteFailed() const { return lastWriteFailed_; }
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path file() const;

    [[nodiscard]] bool has(std::string_view key) const;
    // The text stored under key, if any.
    [[nodiscard]] std::optional<std::string> get(std::string_view key) const;
    // Stores value under key, replacing what was there, and writes the store when saving.
    // Throws std::runtime_error naming the file when it cannot be written (the value stays
    // in memory).
    void set(std::string_view key, std::string value);
    void remove(std::string_view key);

    // Keeps text that could not be understood next to the store (key.unreadable-TIME.txt in
    // the folder, a few at most, or in memory) so that nothing the player had is lost.
    void keepUnreadable(std::string_view key, const std::string& text);
    // The last text kept for key by keepUnreadable, if any.
    [[nodiscard]] std::optional<std::string> unreadable(std::string_view key) const;

private:
    void open();
    void read();
    void write() const;
    // Writes text as a new stem + TIME + suffix file beside the store, dropping the oldest
    // beyond kKeptCopies; its path.
    std::filesystem::path keepCopy(const std::string& stem, const std::string& suffix,
                                   const std::string& text) const;

    std::filesystem::path folder_;
    std::string fileName_;
    int lockFd_ = -1;
    bool saving_ = false;
    mutable bool lastWriteFailed_ = false;
    std::optional<mode_t> mode_;  // the record's permission bits, kept on rewrites and copies
    std::map<std::string, std::string, std::less<>> values_;
    std::map<std::string, std::string, std::less<>> others_;  // not texts: JSON, kept as read
    std::map<std::string, std::string, std::less<>> unreadable_;
};

}  // namespace host::prefs
