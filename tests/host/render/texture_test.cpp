#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "host/render/texture.h"

namespace {

// A PNG signature and header for w x h RGBA pixels, with no pixel data after it.
std::vector<std::uint8_t> pngHeader(std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint8_t> b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(std::uint8_t(v >> shift));
    for (std::uint8_t v : {8, 6, 0, 0, 0, 0, 0, 0, 0}) b.push_back(v);  // depth, RGBA, ..., CRC
    return b;
}

TEST(ImageDecoding, AHeaderAskingForAGiantImageIsRefusedBeforeAnyPixel) {
    try {
        host::render::decodeImage(pngHeader(16000, 16000), "bomb.png");
        ADD_FAILURE() << "decoded";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "image bomb.png: 16000 x 16000 pixels; at most 8192 on a side");
    }
}

}  // namespace
