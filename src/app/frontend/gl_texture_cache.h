// GL textures for shared Images, keyed by the Image's address and dropped when the Image
// is gone or unused for a while. Images are treated as immutable once drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "app/frontend/gl_api.h"
#include "host/render/draw_list.h"

namespace app::frontend {

class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache() { clear(); }

    void init();  // creates the 1x1 white texture used when there is no image
    // image may be null (white). Images with a wrong pixel count also draw white.
    GLuint get(const std::shared_ptr<const host::render::Image>& image, std::uint64_t frame);
    GLuint white() const { return white_; }
    void collect(std::uint64_t frame, std::uint64_t keepFrames = 300);
    void clear();

private:
    struct Entry {
        std::weak_ptr<const host::render::Image> image;
        GLuint texture = 0;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<const host::render::Image*, Entry> textures_;
    GLuint white_ = 0;
};

// Uploads RGBA8 pixels (rows top to bottom) to a new texture; mipmapped when asked.
GLuint uploadTexture(int width, int height, const std::uint8_t* rgba, bool mipmaps);

}  // namespace app::frontend
