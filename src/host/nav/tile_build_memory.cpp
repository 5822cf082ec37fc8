/*
 * Serves a tile build from one block by moving top_ forward, and records in peak_ what was asked
 * for even when a request fails.
 */
#include "host/nav/tile_build_memory.h"

#include <fmt/format.h>

#include <algorithm>

#include "host/nav/nav_backend.h"

namespace host::nav {

TileBuildMemory::TileBuildMemory(std::size_t bytes)
    : data_(std::make_unique<unsigned char[]>(bytes)), capacity_(bytes) {}

void* TileBuildMemory::take(std::size_t bytes) {
    constexpr std::size_t kAlign = alignof(std::max_align_t);
    // Rounds up: with an alignment of 16, a top_ of 20 starts the next piece at 32.
    const std::size_t start = (top_ + kAlign - 1) / kAlign * kAlign;
    if (start > capacity_ || bytes > capacity_ - start) {
        peak_ = std::max(peak_, start + bytes);
        return nullptr;
    }
    top_ = start + bytes;
    peak_ = std::max(peak_, top_);
    return data_.get() + start;
}

std::string TileBuildMemory::shortMessage(std::size_t capacity, const std::string& during) {
    return fmt::format(
        "navigation bake: the tile cache's working memory of {} bytes ran short while {}", capacity,
        during);
}

std::size_t tileBuildBytes(int tileCells) {
    // The cast makes the whole product size_t; 48 cells give 212992 bytes.
    return static_cast<std::size_t>(tileCells) * tileCells * 64 + 64 * 1024;
}

}  // namespace host::nav
