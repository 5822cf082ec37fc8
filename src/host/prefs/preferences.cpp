/*
 * Loads a set of text values from one JSON file into maps in memory, answers lookups from those
 * maps, and rewrites the whole file after each change. Opening takes an flock on a lock file
 * beside the store and only then turns saving_ on; reading follows, and turns it off again if an
 * existing file cannot be read. Writes to the store file and the copies of unreadable text made
 * here depend on that flag, so a store without it works from memory alone. Values that are not
 * strings travel separately as JSON text, so a rewrite puts them back.
 */
#include "host/prefs/preferences.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "host/core/json_text.h"
#include "host/core/log.h"
#include "host/prefs/atomic_file.h"

namespace host::prefs {

namespace fs = std::filesystem;

namespace {

// A record is a few short texts; anything far larger is not one.
constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

// The whole file, or nothing with errno set (ENOENT: there is none). EFBIG: too large.
std::optional<std::string> readFile(const fs::path& p, std::optional<mode_t>* mode = nullptr) {
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // The mask drops the file type and leaves the permission bits, including set-id and sticky.
    // They are handed out even if the reading below then fails.
    if (::fstat(fd, &st) == 0 && mode) *mode = st.st_mode & 07777;
    std::string text;
    char buffer[65536];
    int err = 0;
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came; nothing is lost by trying again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) err = errno;
        if (n <= 0) break;
        // Checked before appending, so text never grows past the limit; a file of exactly 16 MiB
        // still passes.
        if (text.size() + std::size_t(n) > kMaxFileBytes) {
            err = EFBIG;
            break;
        }
        text.append(buffer, std::size_t(n));
    }
    ::close(fd);
    // The error was held in err because close may change errno, which callers look at when they
    // get nothing.
    if (err) {
        errno = err;
        return std::nullopt;
    }
    return text;
}

// A key as part of a file name: nothing that could leave the folder or hide the file.
std::string fileSafe(std::string_view key) {
    std::string out;
    for (char c : key) {
        // A dot counts as plain only after the first character: "../a" becomes "_._a", neither
        // hidden nor a path.
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '_' || c == '-' || (c == '.' && !out.empty());
        out += plain ? c : '_';
    }
    return out.empty() ? "_" : out;
}

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Names stem + TIME[-N] + suffix, as keepCopy makes them.
bool isCopyName(const std::string& name, const std::string& stem, const std::string& suffix) {
    // The size test demands at least one character between stem and suffix, which also keeps the
    // unsigned subtraction below from wrapping.
    if (name.size() <= stem.size() + suffix.size() || name.rfind(stem, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    std::string_view middle(name.data() + stem.size(), name.size() - stem.size() - suffix.size());
    return std::all_of(middle.begin(), middle.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
}

// The kept copies of stem/suffix, oldest first.
std::vector<fs::path> copiesOf(const fs::path& folder, const std::string& stem,
                               const std::string& suffix) {
    std::vector<std::pair<fs::file_time_type, fs::path>> found;
    std::error_code ec;
    // A folder that cannot be opened sets ec and gives an empty loop, hence no copies.
    for (auto& entry : fs::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        if (!isCopyName(name, stem, suffix)) continue;
        // The write time comes first in the pair, so it decides the order; equal times fall back
        // to the path.
        found.emplace_back(entry.last_write_time(ec), entry.path());
    }
    std::sort(found.begin(), found.end());
    std::vector<fs::path> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

}  // namespace

Preferences::Preferences(fs::path folder, std::string fileName)
    : folder_(std::move(folder)), fileName_(std::move(fileName)) {
    // Must come before read(), which looks at saving_ to decide whether it may keep a copy, and
    // may clear it.
    open();
    read();
}

Preferences::Preferences(fs::path folder, ReadOnly, std::string fileName)
    : folder_(std::move(folder)), fileName_(std::move(fileName)) {
    // Without open(), saving_ stays false, so read() only logs and write() returns at once.
    read();
}

Preferences::~Preferences() {
    // Closing the descriptor gives up the flock; the lock file itself stays in the folder.
    if (lockFd_ >= 0) ::close(lockFd_);
}

void Preferences::open() {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        log::error("Cannot make the data folder {} ({}); playing on without saving",
                   folder_.string(), ec.message());
        return;
    }
    fs::path lock = folder_ / (fs::path(fileName_).stem().string() + ".lock");
    // O_NOFOLLOW refuses a symbolic link in the lock's place, and O_CLOEXEC keeps a program
    // started by exec from inheriting the descriptor and with it the lock.
    lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (lockFd_ < 0) {
        log::error("Cannot lock the data folder {} ({}); playing on without saving",
                   folder_.string(), std::strerror(errno));
        return;
    }
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting for the other
    // instance to end.
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(lockFd_);
        // Marks the descriptor as gone, so the destructor does not close it a second time.
        lockFd_ = -1;
        if (err == EWOULDBLOCK)
            log::error(
                "Another instance of the game is using the data folder {}; this one plays on "
                "without saving",
                folder_.string());
        else
            log::error("Cannot lock the data folder {} ({}); playing on without saving",
                       folder_.string(), std::strerror(err));
        return;
    }
    saving_ = true;
    // Temporary files of writers of this store that died mid-write; no one else writes it now.
    const std::string temporary = temporaryPrefix(file());
    for (auto& entry : fs::directory_iterator(folder_, ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(temporary, 0) == 0 &&
            name.find_first_not_of("0123456789-", temporary.size()) == std::string::npos)
            fs::remove(entry.path(), ec);
    }
}

void Preferences::read() {
    // Also fills mode_, which later rewrites and copies pass on; with no file it stays empty.
    auto text = readFile(file(), &mode_);
    if (!text) {
        if (errno == ENOENT || errno == ENOTDIR) return;  // there is none
        log::error(
            "Preferences file {} cannot be read ({}); playing on without saving, so it stays as "
            "it is",
            file().string(), errno == EFBIG ? "larger than 16 MiB" : std::strerror(errno));
        // The lock is still held until destruction, so another instance cannot start saving
        // meanwhile.
        saving_ = false;
        return;
    }
    nlohmann::json j;
    std::string error;
    if (!json::parseBounded(*text, j, error) || !j.is_object()) {
        // Text that parses but is no object has no parse error to show, so its type is named
        // instead, as in "a JSON array".
        if (error.empty()) error = "a JSON " + std::string(j.type_name());
        if (!saving_) {
            log::error("Preferences file {} is not a JSON object ({}); starting empty",
                       file().string(), error);
            return;
        }
        // The copy is taken now because the next write() replaces the file with the store's own
        // content.
        try {
            fs::path kept = keepCopy(file().filename().string() + ".unreadable-", "", *text);
            log::error("Preferences file {} is not a JSON object ({}); starting empty, kept as {}",
                       file().string(), error, kept.string());
        } catch (const std::exception& e) {
            log::error("Preferences file {} is not a JSON object ({}); starting empty; {}",
                       file().string(), error, e.what());
        }
        return;
    }
    std::string notTexts;
    for (auto& [k, v] : j.items()) {
        if (v.is_string()) {
            values_[k] = v.get<std::string>();
        } else {
            // Kept as JSON text: {"a": "x", "n": 3} puts x under a in values_ and the text 3 under
            // n in others_.
            others_[k] = v.dump();
            notTexts += (notTexts.empty() ? "" : ", ") + json::quoteText(k);
        }
    }
    if (!notTexts.empty())
        log::error(
            "Preferences file {}: the values under {} are not texts; they stay in the file as "
            "they are",
            file().string(), notTexts);
}

fs::path Preferences::defaultFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / "spookhide";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "spookhide";
    return fs::path("spookhide-data");
}

fs::path Preferences::file() const {
    return folder_.empty() ? fs::path() : folder_ / fileName_;
}

// Looks at texts only: a key whose value in the file is a number or an object counts as absent
// here, though remove() still drops it.
bool Preferences::has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::optional<std::string> Preferences::get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void Preferences::set(std::string_view key, std::string value) {
    // A key lives in one of the two maps, not both. Left in others_, the old value would overwrite
    // the new text in write(), which adds others_ last.
    if (auto other = others_.find(key); other != others_.end()) others_.erase(other);
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    write();
}

void Preferences::remove(std::string_view key) {
    auto it = values_.find(key);
    auto other = others_.find(key);
    // An unknown key changes nothing, so the file is not rewritten.
    if (it == values_.end() && other == others_.end()) return;
    if (it != values_.end()) values_.erase(it);
    if (other != others_.end()) others_.erase(other);
    write();
}

void Preferences::keepUnreadable(std::string_view key, const std::string& text) {
    // Remembered before the disk is touched, so unreadable() finds the text even when nothing is
    // saved or keepCopy() throws.
    unreadable_[std::string(key)] = text;
    if (!saving_) return;
    keepCopy(fileSafe(key) + ".unreadable-", ".txt", text);
}

std::optional<std::string> Preferences::unreadable(std::string_view key) const {
    auto it = unreadable_.find(key);
    if (it != unreadable_.end()) return it->second;
    // Asks for a folder rather than for saving_, so a read-only store also finds copies left by
    // earlier runs.
    if (!persistent()) return std::nullopt;
    auto copies = copiesOf(folder_, fileSafe(key) + ".unreadable-", ".txt");
    if (copies.empty()) return std::nullopt;
    return readFile(copies.back());
}

fs::path Preferences::keepCopy(const std::string& stem, const std::string& suffix,
                               const std::string& text) const {
    // The stamp counts whole seconds, so a second copy within the same second needs a number:
    // TIME, then TIME-2, TIME-3 and so on, until writeNewFile succeeds or the thousandth name
    // fails.
    std::string base = stem + timeStamp();
    fs::path name;
    for (int n = 1;; ++n) {
        std::string file = base;
        if (n > 1) file.append("-").append(std::to_string(n));
        name = folder_ / (file + suffix);
        if (writeNewFile(name, text, mode_)) break;
        if (n >= 1000) throw std::runtime_error("cannot find a free name for " + name.string());
    }
    // Listed after the new file is written, so it counts towards the limit.
    auto copies = copiesOf(folder_, stem, suffix);
    std::error_code ec;
    // With 7 copies and a limit of 5, i takes 0 and 1, and the two oldest go. Adding on the left
    // avoids an unsigned subtraction that would wrap when there are fewer copies than the limit. A
    // failed removal is ignored.
    for (std::size_t i = 0; i + kKeptCopies < copies.size(); ++i) fs::remove(copies[i], ec);
    return name;
}

void Preferences::write() const {
    if (!saving_) return;
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values_) j[k] = v;
    // The text came from dump() in read(), so it parses back to the same value.
    for (auto& [k, v] : others_) j[k] = nlohmann::json::parse(v);
    // If the write throws, the line that clears the flag is skipped and lastWriteFailed() reports
    // true until a later write succeeds.
    lastWriteFailed_ = true;  // until the write is through
    writeFileAtomically(file(), j.dump(1, '\t'), mode_);
    lastWriteFailed_ = false;
}

}  // namespace host::prefs
