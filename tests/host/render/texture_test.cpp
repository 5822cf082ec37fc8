#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "host/core/log.h"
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

// A 2 x 1 PNG: one opaque red pixel, one half-transparent blue one.
const std::vector<std::uint8_t> kTwoPixels{
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4,
    0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00, 0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
    0xcf, 0xc0, 0x00, 0x42, 0x0d, 0x00, 0x0f, 0x7a, 0x03, 0x7e, 0x77, 0xe9, 0x7f, 0x97, 0x00,
    0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

TEST(ImageDecoding, AReadImageHasItsSizeAtOnceAndItsPixelsOnlyWhenAskedFor) {
    auto image = host::render::readImage(kTwoPixels, "two.png");
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    EXPECT_FALSE(image->decoded());
    EXPECT_TRUE(image->rgba.empty());
    const std::vector<std::uint8_t> expected{255, 0, 0, 255, 0, 0, 255, 128};
    EXPECT_EQ(image->pixels(), expected);
    EXPECT_TRUE(image->decoded());
    EXPECT_EQ(image->pixels(), expected);
    EXPECT_EQ(host::render::decodeImage(kTwoPixels, "two.png")->rgba, expected);
}

TEST(ImageDecoding, AReadImageRefusesABadHeaderAtOnceAndABadBodyWhenDrawn) {
    EXPECT_THROW(host::render::readImage(pngHeader(16000, 16000), "bomb.png"), std::runtime_error);
    const std::vector<std::uint8_t> text{'n', 'o', 't', ' ', 'a', 'n',
                                         ' ', 'i', 'm', 'a', 'g', 'e'};
    EXPECT_THROW(host::render::readImage(text, "text.png"), std::runtime_error);
    EXPECT_THROW(host::render::readImage({}, "empty.png"), std::runtime_error);

    // A sound header with its pixel data cut off: sized now, no pixels later, and said so.
    auto cut = host::render::readImage(pngHeader(4, 4), "cut.png");
    EXPECT_EQ(cut->width, 4);
    host::log::Capture log;
    EXPECT_TRUE(cut->pixels().empty());
    EXPECT_TRUE(log.contains("image cut.png"));
}

// A 2 x 2 picture with one byte more before its pixel chunk, whose length then reads as
// 1.5 GB: the decoder allocated that much before it found the file ends (found by the asset
// fuzzer).
const std::vector<std::uint8_t> kRunawayInflate{
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72,
    0xb6, 0x0d, 0x24, 0x5b, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
    0xdf, 0xc0, 0xf0, 0x1f, 0x84, 0x19, 0x60, 0x0c, 0x00, 0x5a, 0xca, 0x09, 0xf9, 0xef, 0xae,
    0x6a, 0xa1, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

TEST(ImageDecoding, AChunkLongerThanTheFileIsRefusedBeforeAnythingIsAllocated) {
    try {
        host::render::decodeImage(kRunawayInflate, "runaway.png");
        ADD_FAILURE() << "decoded";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "image runaway.png: chunk \"IDAT\" at byte 33 claims 1526726673 bytes, "
                     "but 29 are left in the file");
    }
}

// 5 x 3 RGB pixels, interlaced: seven passes, each with its own rows.
const std::vector<std::uint8_t> kInterlaced{
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x03, 0x08, 0x02, 0x00, 0x00, 0x01, 0xa3, 0x53, 0x62,
    0x39, 0x00, 0x00, 0x00, 0x26, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0xd0, 0x08, 0x60,
    0x40, 0xc2, 0x15, 0x0b, 0x4e, 0x7c, 0x90, 0x70, 0x80, 0xb2, 0x18, 0xb8, 0x8c, 0xa2, 0x9a, 0x56,
    0x5d, 0x42, 0x88, 0x67, 0x4c, 0xd8, 0xf1, 0x80, 0xc3, 0x00, 0x00, 0x57, 0xed, 0x10, 0x5d, 0x6c,
    0x51, 0x23, 0x95, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

TEST(ImageDecoding, AnInterlacedPictureOfExactlyItsSizeDecodes) {
    auto image = host::render::decodeImage(kInterlaced, "interlaced.png");
    EXPECT_EQ(image->width, 5);
    EXPECT_EQ(image->height, 3);
    EXPECT_EQ(std::vector<std::uint8_t>(image->rgba.begin(), image->rgba.begin() + 4),
              (std::vector<std::uint8_t>{0, 40, 80, 255}));
}

}  // namespace
