/*
 * Renders strings with SDL2_ttf and keeps the results as GL textures. get() builds a key, returns
 * the stored texture or renders one through font(), and stamps it with the frame number; collect()
 * later deletes those whose stamp is too old. Calls that upload or delete textures need a current
 * GL context.
 */
#include "app/frontend/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "app/frontend/gl_texture_cache.h"

namespace app::frontend {

bool TextCache::init(std::string regularPath, std::string boldPath, std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("SDL2_ttf start failed: ") + TTF_GetError();
        return false;
    }
    started_ = true;
    paths_[0] = std::move(regularPath);
    paths_[1] = std::move(boldPath);
    // Opening one size of each weight here reports a bad path at start-up rather than at the first
    // text drawn.
    for (bool bold : {false, true}) {
        if (!font(32, bold)) {
            error = "cannot open font " + paths_[bold ? 1 : 0] + ": " + TTF_GetError();
            return false;
        }
    }
    return true;
}

TTF_Font* TextCache::font(int size, bool bold) {
    auto key = std::make_pair(size, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(paths_[bold ? 1 : 0].c_str(), size);
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A failed open is stored as null too, so the file is not tried again on later calls.
    fonts_[key] = f;
    return f;
}

const TextTexture& TextCache::get(const std::string& text, float pixelSize, bool bold,
                                  host::render::TextAlign align, std::uint64_t frame) {
    if (text.empty() || !started_) return none_;
    int size = std::clamp(int(std::lround(pixelSize)), 6, 400);
    key_.assign(text);
    // The separator keeps text and size apart: without it "A1" at size 16 and "A" at size 116
    // would both begin "A116". Alignment is in the key because it changes how multi-line text is
    // rendered.
    key_ += '\x1f';
    key_ += std::to_string(size);  // short: fits the small-string buffer
    key_ += bold ? 'b' : 'r';
    key_ += char('0' + int(align));
    auto it = texts_.find(key_);
    if (it != texts_.end()) {
        it->second.lastUsed = frame;
        return it->second;
    }
    // Inserted before rendering, so a failure leaves an entry with a null texture and is not
    // retried while the text stays in use. The reference outlives later insertions, but not the
    // entry's removal by collect() or shutdown().
    TextTexture& t = texts_[key_];
    t.lastUsed = frame;
    TTF_Font* f = font(size, bold);
    if (!f) return t;
    // Alignment is a setting of the shared font, so it is set before each render. The text itself
    // is rendered white, leaving its colour to the vertices.
    TTF_SetFontWrappedAlign(f, align == host::render::TextAlign::Left ? TTF_WRAPPED_ALIGN_LEFT
                               : align == host::render::TextAlign::Right
                                   ? TTF_WRAPPED_ALIGN_RIGHT
                                   : TTF_WRAPPED_ALIGN_CENTER);
    // Wrap length 0: break only at '\n'.
    SDL_Surface* s =
        TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!s) return t;
    // On little-endian machines this format lays the bytes out as R, G, B, A.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) return t;
    // Rows may be padded: copy them tight.
    std::string pixels(std::size_t(rgba->w) * rgba->h * 4, '\0');
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const char*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4,
                    pixels.data() + std::size_t(y) * rgba->w * 4);
    t.texture = uploadTexture(rgba->w, rgba->h,
                              reinterpret_cast<const std::uint8_t*>(pixels.data()), false);
    t.width = rgba->w;
    t.height = rgba->h;
    SDL_FreeSurface(rgba);
    return t;
}

void TextCache::collect(std::uint64_t frame, std::uint64_t keepFrames) {
    for (auto it = texts_.begin(); it != texts_.end();) {
        // With the default of 120, text last used in frame 100 survives frame 220 and goes in
        // frame 221. The subtraction is unsigned, so frame must not be lower than an earlier
        // stamp.
        if (frame - it->second.lastUsed > keepFrames) {
            if (it->second.texture) glDeleteTextures(1, &it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

// Fonts are closed before TTF_Quit(), which ends the library they belong to. The maps and the flag
// are reset, so the destructor's call after an explicit one does nothing.
void TextCache::shutdown() {
    for (auto& [k, t] : texts_)
        if (t.texture) glDeleteTextures(1, &t.texture);
    texts_.clear();
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    if (started_) TTF_Quit();
    started_ = false;
}

}  // namespace app::frontend
