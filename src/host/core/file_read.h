// Reading a whole file into memory in large blocks (not a character at a time, which the
// start-up's reading of every level file would feel).
#pragma once

#include <filesystem>
#include <string>

namespace host {

// The file's bytes into out; false when it cannot be opened or read to its end (out then
// holds what was read).
bool readWholeFile(const std::filesystem::path& path, std::string& out);

}  // namespace host
