/*
 * Keeps one texture for each text, size, weight and alignment, so a text is rasterised once and
 * reused while it is drawn. get() builds a key, looks it up, and on a miss renders through the
 * raster into a shared image and uploads that. A returned reference holds until collect() or
 * shutdown() erases its entry.
 */
#include "app/frontend/text_cache.h"

#include <algorithm>
#include <cmath>

#include "app/frontend/gl_texture_cache.h"

namespace app::frontend {

bool TextCache::init(std::string regularPath, std::string boldPath, std::string& error) {
    if (!raster_.open(regularPath, boldPath, error)) return false;
    started_ = true;
    return true;
}

const TextTexture& TextCache::get(const std::string& text, float pixelSize, bool bold,
                                  host::render::TextAlign align, std::uint64_t frame) {
    if (text.empty() || !started_) return none_;
    int size = std::clamp(int(std::lround(pixelSize)), 6, 400);
    key_.assign(text);
    // Without the separator, "A1" at size 12 and "A" at size 112 would both begin "A112" and share
    // a texture.
    key_ += '\x1f';
    key_ += std::to_string(size);  // short: fits the small-string buffer
    key_ += bold ? 'b' : 'r';
    key_ += char('0' + int(align));
    auto it = texts_.find(key_);
    if (it != texts_.end()) {
        it->second.lastUsed = frame;
        return it->second;
    }
    TextTexture& t = texts_[key_];
    t.lastUsed = frame;
    // A failed render leaves an entry with texture 0, so it is not tried again while the entry
    // stays in use.
    if (!raster_.render(text, size, bold, align, image_)) return t;
    t.texture = uploadTexture(image_.width, image_.height, image_.rgba.data(), false);
    t.width = image_.width;
    t.height = image_.height;
    return t;
}

void TextCache::collect(std::uint64_t frame, std::uint64_t keepFrames) {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame - it->second.lastUsed > keepFrames) {
            if (it->second.texture) glDeleteTextures(1, &it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::shutdown() {
    for (auto& [k, t] : texts_)
        if (t.texture) glDeleteTextures(1, &t.texture);
    texts_.clear();
    raster_.close();
    started_ = false;
}

}  // namespace app::frontend
