/*
 * Turns encoded bytes into Images, either decoded at once (decodeImage and the file loaders built
 * on it) or with the encoded bytes kept for later (readImage). Both ways pass checkHeader first,
 * so the size limit and the PNG chunk lengths are tested before stb_image decodes pixels. The
 * deferred way hands decodeLater to the Image; it runs the same decodeImage but logs a failure
 * instead of throwing it.
 */
#include "host/render/texture.h"

#include <climits>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <stb/stb_image.h>

#include "host/core/log.h"
#include "host/render/png_chunks.h"

namespace host::render {

namespace {

// The header's size, or an error naming the image. Refuses before anything is decoded.
void checkHeader(std::span<const std::uint8_t> bytes, const std::string& name, int& w, int& h,
                 bool mustRead) {
    if (bytes.empty()) throw std::runtime_error(fmt::format("image {}: the file is empty", name));
    // stb_image takes the length as an int, so a larger count would not survive the casts below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        throw std::runtime_error(fmt::format("image {}: the file is too large", name));
    int channels = 0;
    const bool read =
        stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels);
    // readImage needs the size now, so an unreadable header is an error there. decodeImage lets it
    // pass, since its own decode reports the failure.
    if (!read && mustRead)
        throw std::runtime_error(
            fmt::format("image {}: cannot decode ({})", name, stbi_failure_reason()));
    if (read && (w > kMaxImageSide || h > kMaxImageSide || w <= 0 || h <= 0))
        throw std::runtime_error(fmt::format("image {}: {} x {} pixels; at most {} on a side", name,
                                             w, h, kMaxImageSide));
    if (std::string why = pngChunkProblem(bytes); !why.empty())
        throw std::runtime_error(fmt::format("image {}: {}", name, why));
}

void decodeLater(const Image& image, const std::vector<std::uint8_t>& encoded,
                 std::vector<std::uint8_t>& rgba) {
    try {
        auto decoded = decodeImage(encoded, image.name);
        // The image already carries the header's size, so pixels of another size are dropped: rgba
        // keeps what it held, and width and height still match any pixels stored.
        if (decoded->width == image.width && decoded->height == image.height)
            rgba = std::move(decoded->rgba);
        else
            log::error("image {}: its pixels are {} x {}, its header said {} x {}", image.name,
                       decoded->width, decoded->height, image.width, image.height);
    } catch (const std::exception& e) {
        log::error("{}", e.what());
    }
}

}  // namespace

std::shared_ptr<Image> readImage(std::span<const std::uint8_t> bytes, const std::string& name) {
    int w = 0, h = 0;
    checkHeader(bytes, name, w, h, true);
    auto img = std::make_shared<Image>();
    img->width = w;
    img->height = h;
    img->name = name;
    // The bytes are copied, so the caller's buffer need not outlive this call.
    img->setEncoded({bytes.begin(), bytes.end()}, &decodeLater);
    return img;
}

std::shared_ptr<Image> decodeImage(std::span<const std::uint8_t> bytes, const std::string& name) {
    int w = 0, h = 0;
    // The header says how much the pixels take; refuse before decoding, not after.
    checkHeader(bytes, name, w, h, false);
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds; channels only receives the file's own
    // count. A 2 x 3 image therefore gives 24 bytes.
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
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    auto img = decodeImage(bytes, path.string());
    // Errors above name the full path; the finished image keeps only the stem, so "a/wall.png"
    // becomes "wall".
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
