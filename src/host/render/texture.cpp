/*
 * Turns image files into textures in three layers: loadTexture wraps loadImage, which reads the
 * whole file and passes its bytes to decodeImage. Failures leave as exceptions, so a returned
 * pointer is not null.
 */
#include "host/render/texture.h"

#include <climits>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <stb/stb_image.h>

namespace host::render {

std::shared_ptr<Image> decodeImage(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.empty()) throw std::runtime_error(fmt::format("image {}: the file is empty", name));
    // stb_image takes the length as an int, so a larger size would not survive the casts below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        throw std::runtime_error(fmt::format("image {}: the file is too large", name));
    int w = 0, h = 0, channels = 0;
    // The header says how much the pixels take; refuse before decoding, not after.
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) &&
        (w > kMaxImageSide || h > kMaxImageSide))
        throw std::runtime_error(fmt::format("image {}: {} x {} pixels; at most {} on a side", name,
                                             w, h, kMaxImageSide));
    // The final 4 forces four bytes per pixel whatever the file holds; channels receives the
    // file's own count and is not used for the copy.
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels)
        throw std::runtime_error(
            fmt::format("image {}: cannot decode ({})", name, stbi_failure_reason()));
    auto img = std::make_shared<Image>();
    img->width = w;
    img->height = h;
    img->name = name;
    img->rgba.assign(pixels, pixels + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(pixels);
    return img;
}

std::shared_ptr<Image> loadImage(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("image {}: cannot open the file", path.string()));
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    auto img = decodeImage(bytes, path.string());
    // Errors needed the full path; the finished image keeps only the stem, so art/wall.png becomes
    // wall.
    img->name = path.stem().string();
    return img;
}

std::shared_ptr<Texture> loadTexture(const std::filesystem::path& path) {
    auto t = std::make_shared<Texture>();
    t->image = loadImage(path);
    t->assetName = path.stem().string();
    return t;
}

}  // namespace host::render
