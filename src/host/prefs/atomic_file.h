// Replacing a small file so that a reader, a crash or a power loss only ever sees the old text
// or the new one: the text goes to a temporary file of this writer's own in the same folder
// (created exclusively and never through a link, so a planted file or link is never written
// through), is synced, renamed over the target, and the folder is synced so the rename
// itself survives a power loss.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string_view>

namespace host::prefs {

// The prefix of every temporary file made for target: "prefs.json.tmp-".
[[nodiscard]] std::string temporaryPrefix(const std::filesystem::path& target);

// Writes text to target atomically. mode: the permission bits the file gets (for a copy or a
// rewrite that keeps the original's); without one, a new file's bits follow the umask.
// Throws std::runtime_error naming the file and the system's reason; the target is then
// unchanged and no temporary file is left.
void writeFileAtomically(const std::filesystem::path& target, std::string_view text,
                         std::optional<mode_t> mode = std::nullopt);

// Whether writes are synced to the disk (on by default). A run whose files live in a folder
// it deletes when it ends turns it off: nothing written there can outlive the run, and each
// sync costs a wait on the disk. Process-wide.
void setSyncedWrites(bool on);

// Creates path with text and mode the same way, but only when nothing has that name yet:
// returns false then. Throws std::runtime_error on other failures.
bool writeNewFile(const std::filesystem::path& path, std::string_view text,
                  std::optional<mode_t> mode = std::nullopt);

}  // namespace host::prefs
