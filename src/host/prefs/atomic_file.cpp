#include "host/prefs/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace host::prefs {

namespace fs = std::filesystem;

namespace {

std::atomic<bool> syncedWrites{true};

std::runtime_error failure(const std::string& what, const fs::path& file, int err) {
    return std::runtime_error("cannot " + what + " " + file.string() + ": " + std::strerror(err));
}

// Writes, syncs and closes fd; the errno of the first failure, else 0.
int writeAndClose(int fd, std::string_view text, std::optional<mode_t> mode) {
    int err = 0;
    if (mode && ::fchmod(fd, *mode & 07777) != 0) err = errno;
    for (std::size_t done = 0; !err && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            err = errno;
        else
            done += std::size_t(n);
    }
    if (!err && syncedWrites.load(std::memory_order_relaxed) && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    return err;
}

void syncFolder(const fs::path& folder) {
    if (!syncedWrites.load(std::memory_order_relaxed)) return;
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // the rename happened; an unsyncable folder is the system's choice
    ::fsync(fd);
    ::close(fd);
}

constexpr int kNewFileFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

}  // namespace

void setSyncedWrites(bool on) {
    syncedWrites.store(on, std::memory_order_relaxed);
}

std::string temporaryPrefix(const fs::path& target) {
    return target.filename().string() + ".tmp-";
}

namespace {

// A synced temporary file beside target holding text; its path.
fs::path writeTemporary(const fs::path& target, std::string_view text, std::optional<mode_t> mode) {
    static std::atomic<unsigned> counter{0};
    fs::path tmp;
    int fd = -1;
    // The process id and a counter make the name this writer's own; O_EXCL makes sure.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        tmp = target.parent_path() / (temporaryPrefix(target) + std::to_string(::getpid()) + "-" +
                                      std::to_string(counter++));
        fd = ::open(tmp.c_str(), kNewFileFlags, 0666);
        if (fd < 0 && errno != EEXIST) throw failure("write", tmp, errno);
    }
    if (fd < 0) throw failure("write", tmp, EEXIST);
    if (int err = writeAndClose(fd, text, mode)) {
        ::unlink(tmp.c_str());
        throw failure("write", tmp, err);
    }
    return tmp;
}

}  // namespace

void writeFileAtomically(const fs::path& target, std::string_view text,
                         std::optional<mode_t> mode) {
    fs::path tmp = writeTemporary(target, text, mode);
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        throw failure("replace", target, err);
    }
    syncFolder(target.parent_path());
}

bool writeNewFile(const fs::path& path, std::string_view text, std::optional<mode_t> mode) {
    fs::path tmp = writeTemporary(path, text, mode);
    // Appears whole under its name, and only if nothing has that name yet.
#ifdef __EMSCRIPTEN__
    // A page has one thread and its file system no other writer: nothing can take the name
    // between the look and the rename (and there is neither renameat2 nor link there).
    struct stat existing;
    int rc = ::lstat(path.c_str(), &existing) == 0 ? (errno = EEXIST, -1)
                                                   : ::rename(tmp.c_str(), path.c_str());
#else
    int rc = ::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
#endif
    if (rc != 0 && errno == EINVAL) {  // a file system without it: a hard link does the same
        rc = ::link(tmp.c_str(), path.c_str());
        int err = errno;
        ::unlink(tmp.c_str());
        errno = err;
    }
    if (rc != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        if (err == EEXIST) return false;
        throw failure("write", path, err);
    }
    syncFolder(path.parent_path());
    return true;
}

}  // namespace host::prefs
