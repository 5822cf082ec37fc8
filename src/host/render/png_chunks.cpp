/*
 * Walks a PNG's chunk list without decoding it and describes the first chunk that claims more
 * bytes than the file has left.
 */
#include "host/render/png_chunks.h"

#include <cctype>
#include <cstring>

#include <fmt/format.h>

namespace host::render {

namespace {

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

// A chunk type as text when it is four letters, else its bytes.
std::string typeName(const std::uint8_t* t) {
    bool letters = true;
    for (int i = 0; i < 4; ++i) letters = letters && std::isalpha(t[i]);
    if (letters) return fmt::format("\"{}{}{}{}\"", char(t[0]), char(t[1]), char(t[2]), char(t[3]));
    return fmt::format("{:02x}{:02x}{:02x}{:02x}", t[0], t[1], t[2], t[3]);
}

}  // namespace

bool isPng(std::span<const std::uint8_t> bytes) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

std::string pngChunkProblem(std::span<const std::uint8_t> bytes) {
    // Other formats pass as having no problem, so callers need not test the format first.
    if (!isPng(bytes)) return {};
    // Each chunk: its length, its type, the data, a checksum.
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::uint64_t length = be32(&bytes[at]);
        const std::uint8_t* type = &bytes[at + 4];
        const std::uint64_t left = bytes.size() - at - 8;
        // The 4 is the checksum after the data. In a 50-byte file the first chunk has 34 bytes
        // left: length 30 fits, 31 is refused. In 64 bits the sum cannot wrap.
        if (length + 4 > left)
            return fmt::format("chunk {} at byte {} claims {} bytes, but {} are left in the file",
                               typeName(type), at, length, left < 4 ? 0 : left - 4);
        if (std::memcmp(type, "IEND", 4) == 0) break;
        // 12 covers the length, type and checksum, 4 bytes each.
        at += 12 + std::size_t(length);
    }
    return {};
}

}  // namespace host::render
