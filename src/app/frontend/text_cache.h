// Text as textures through SDL2_ttf: one texture per (string, pixel size, weight), kept while
// in use. Supports UTF-8 and explicit line breaks; does not wrap long lines or shape scripts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "app/frontend/gl_api.h"
#include "host/render/draw_list.h"

typedef struct _TTF_Font TTF_Font;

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

    // Returns false with error set when SDL2_ttf or the font files are unusable.
    [[nodiscard]] bool init(std::string regularPath, std::string boldPath, std::string& error);
    // The texture of text at pixelSize (rounded, 6 to 400); null texture for empty text.
    const TextTexture& get(const std::string& text, float pixelSize, bool bold,
                           host::render::TextAlign align, std::uint64_t frame);
    void collect(std::uint64_t frame, std::uint64_t keepFrames = 120);
    void shutdown();

private:
    TTF_Font* font(int size, bool bold);

    std::string paths_[2];
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::unordered_map<std::string, TextTexture> texts_;
    std::string key_;  // reused so a steady frame does not allocate
    TextTexture none_;
    bool started_ = false;
};

}  // namespace app::frontend
