// Text as textures drawn by TextRaster: one texture per (string, pixel size, weight), kept while
// in use. Supports UTF-8 and explicit line breaks; does not wrap long lines or shape scripts.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "app/frontend/gl_api.h"
#include "app/frontend/text_raster.h"
#include "host/render/draw_list.h"

namespace app::frontend {

struct TextTexture {
    GLuint texture = 0;
    int width = 0;  // pixels
    int height = 0;
    std::uint64_t lastUsed = 0;
};

class TextCache {
public:
    TextCache() = default;
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache() { shutdown(); }

    // Returns false with error set when the font files are unusable.
    [[nodiscard]] bool init(std::string regularPath, std::string boldPath, std::string& error);
    // The texture of text at pixelSize (rounded, 6 to 400); null texture for empty text.
    const TextTexture& get(const std::string& text, float pixelSize, bool bold,
                           host::render::TextAlign align, std::uint64_t frame);
    void collect(std::uint64_t frame, std::uint64_t keepFrames = 120);
    void shutdown();

private:
    TextRaster raster_;
    TextImage image_;  // reused between texts
    std::unordered_map<std::string, TextTexture> texts_;
    std::string key_;  // reused so a steady frame does not allocate
    TextTexture none_;
    bool started_ = false;
};

}  // namespace app::frontend
