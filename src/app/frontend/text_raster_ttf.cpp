/*
 * Rasterises text with SDL2_ttf, opening a font for each size and weight on first use and keeping
 * it until close(). open() has to succeed before render() is of use, and the result is copied into
 * the caller's image, so no SDL surface outlives the call.
 */
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>

#include "app/frontend/text_raster.h"

namespace app::frontend {

struct TextRaster::Fonts {
    std::string paths[2];
    std::map<std::pair<int, bool>, TTF_Font*> open;
    bool started = false;

    TTF_Font* font(int size, bool bold) {
        auto key = std::make_pair(size, bold);
        auto it = open.find(key);
        if (it != open.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(paths[bold ? 1 : 0].c_str(), size);
        if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        // A failed open is stored as null too, so the same size and weight is not tried again.
        open[key] = f;
        return f;
    }
};

TextRaster::TextRaster() = default;
TextRaster::~TextRaster() {
    close();
}

bool TextRaster::open(const std::string& regularPath, const std::string& boldPath,
                      std::string& error) {
    close();
    fonts_ = std::make_unique<Fonts>();
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("SDL2_ttf start failed: ") + TTF_GetError();
        return false;
    }
    fonts_->started = true;
    fonts_->paths[0] = regularPath;
    fonts_->paths[1] = boldPath;
    // Opening both weights at one size reports an unusable file here instead of at the first text
    // drawn.
    for (bool bold : {false, true}) {
        if (!fonts_->font(32, bold)) {
            error = "cannot open font " + fonts_->paths[bold ? 1 : 0] + ": " + TTF_GetError();
            return false;
        }
    }
    return true;
}

bool TextRaster::render(const std::string& text, int pixelSize, bool bold,
                        host::render::TextAlign align, TextImage& out) {
    if (!fonts_ || !fonts_->started || text.empty()) return false;
    TTF_Font* f = fonts_->font(pixelSize, bold);
    if (!f) return false;
    // Alignment is a setting of the shared font, so it is set before each render; an earlier text
    // may have left another.
    TTF_SetFontWrappedAlign(f, align == host::render::TextAlign::Left ? TTF_WRAPPED_ALIGN_LEFT
                               : align == host::render::TextAlign::Right
                                   ? TTF_WRAPPED_ALIGN_RIGHT
                                   : TTF_WRAPPED_ALIGN_CENTER);
    // Wrap length 0: break only at '\n'.
    SDL_Surface* s =
        TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!s) return false;
    // On little-endian machines this format lies in memory as R, G, B, A, the byte order a GL_RGBA
    // upload reads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) return false;
    // Rows may be padded: copy them tight.
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.assign(std::size_t(rgba->w) * rgba->h * 4, 0);
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4,
                    out.rgba.data() + std::size_t(y) * rgba->w * 4);
    SDL_FreeSurface(rgba);
    return true;
}

void TextRaster::close() {
    if (!fonts_) return;
    // Fonts must be closed while the library is still running, hence before TTF_Quit().
    for (auto& [k, f] : fonts_->open)
        if (f) TTF_CloseFont(f);
    if (fonts_->started) TTF_Quit();
    fonts_.reset();
}

}  // namespace app::frontend
