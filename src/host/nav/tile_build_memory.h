// TileBuildMemory: a fixed block handed out front to back and emptied before each tile's
// build, as the tile cache uses its working memory; it says when a build asked for more.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace host::nav {

class TileBuildMemory {
public:
    explicit TileBuildMemory(std::size_t bytes);
    void reset() { top_ = 0; }
    // Null when the block is short; aligned for any type.
    void* take(std::size_t bytes);
    std::size_t capacity() const { return capacity_; }
    // The most a build has used, and whether one has asked for more than there is.
    std::size_t peak() const { return peak_; }

    // The error of a build that ran short, the same in every build of the game.
    static std::string shortMessage(std::size_t capacity, const std::string& during);
    std::string shortMessage(const std::string& during) const {
        return shortMessage(capacity_, during);
    }

private:
    std::unique_ptr<unsigned char[]> data_;
    std::size_t capacity_ = 0, top_ = 0, peak_ = 0;
};

}  // namespace host::nav
