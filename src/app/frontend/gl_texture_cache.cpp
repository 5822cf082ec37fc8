/*
 * Uploads an Image as a GL texture when first drawn and returns that texture on later frames.
 * get() stamps the entry with the frame, which collect() compares to find idle ones. Entries hold
 * weak references, so the cache does not keep an Image alive. init() must run before get() can
 * return white.
 */
#include "app/frontend/gl_texture_cache.h"

namespace app::frontend {

GLuint uploadTexture(int width, int height, const std::uint8_t* rgba, bool mipmaps) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // GL's default minifying filter expects mipmaps; without this the single-level texture
        // would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return t;
}

void TextureCache::init() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    if (!white_) white_ = uploadTexture(1, 1, white, false);
}

GLuint TextureCache::get(const std::shared_ptr<const host::render::Image>& image,
                         std::uint64_t frame) {
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->pixels().size() != std::size_t(image->width) * std::size_t(image->height) * 4)
        return white_;
    Entry& e = textures_[image.get()];
    // lock() gives null for a dead Image, so a reused address never matches the old entry.
    if (e.texture && e.image.lock() != image) {
        glDeleteTextures(1, &e.texture);  // the address now belongs to another image
        e.texture = 0;
    }
    if (!e.texture) {
        e.texture = uploadTexture(image->width, image->height, image->rgba.data(), true);
        e.image = image;
    }
    e.lastUsed = frame;
    return e.texture;
}

void TextureCache::collect(std::uint64_t frame, std::uint64_t keepFrames) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // With keepFrames 300, an entry last used in frame 100 survives frame 400 and goes in
        // frame 401. The difference is unsigned, so frame must not be behind lastUsed.
        if (it->second.image.expired() || frame - it->second.lastUsed > keepFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::clear() {
    for (auto& [key, e] : textures_) glDeleteTextures(1, &e.texture);
    textures_.clear();
    if (white_) glDeleteTextures(1, &white_);
    white_ = 0;
}

}  // namespace app::frontend
