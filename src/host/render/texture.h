// Texture: an image asset that materials refer to, and the image file decoder (PNG, JPEG,
// BMP, TGA through stb_image). Decoding errors name the file and the reason.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "host/data/registry.h"
#include "host/render/draw_list.h"

namespace host::render {

class Texture : public host::data::Asset {
public:
    std::shared_ptr<const Image> image;

    static void reflect(host::data::ClassBuilder<Texture>&) {}
};

// The widest and tallest image a file may hold: 8192 pixels (256 MiB of pixels at most).
inline constexpr int kMaxImageSide = 8192;

// Decodes an image file to RGBA8, rows top to bottom. Throws std::runtime_error naming the
// file when it is missing, not a readable image or larger than kMaxImageSide on a side
// (checked from its header, before any pixel is decoded).
std::shared_ptr<Image> loadImage(const std::filesystem::path& path);
// The same from bytes in memory; name is used in errors and kept on the image.
std::shared_ptr<Image> decodeImage(std::span<const std::uint8_t> bytes, const std::string& name);
// An image of the bytes' size, checked from their header alone, that decodes its pixels on
// first use (Image::pixels); throws as decodeImage does when the header is not a readable
// image or too large. A body that then fails to decode logs an error naming the image and
// gives no pixels.
std::shared_ptr<Image> readImage(std::span<const std::uint8_t> bytes, const std::string& name);
// A texture asset holding the decoded file, named after its stem.
std::shared_ptr<Texture> loadTexture(const std::filesystem::path& path);

}  // namespace host::render
