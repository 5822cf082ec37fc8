/*
 * Reads a file in 64 KiB blocks, using its reported size only to reserve memory.
 */
#include "host/core/file_read.h"

#include <fstream>

namespace host {

bool readWholeFile(const std::filesystem::path& path, std::string& out) {
    out.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec) out.reserve(size);
    char block[1 << 16];
    // A short last block fails the read but still has bytes to append.
    while (in.read(block, sizeof block) || in.gcount() > 0)
        out.append(block, static_cast<std::size_t>(in.gcount()));
    return in.eof() && !in.bad();
}

}  // namespace host
