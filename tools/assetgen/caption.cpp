/*
 * Lays out one line of text and blends its glyphs into a raster. The font is loaded on first use
 * and kept for later calls. Two passes over the text follow: one measures the width, the other
 * draws from the left edge that centres it.
 */
#include "caption.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace assetgen {

namespace {

// The font the game itself draws its interface with (fonts-dejavu-core).
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

const stbtt_fontinfo& font() {
    // Static because info keeps pointing into these bytes rather than copying them.
    static std::vector<unsigned char> bytes;
    static stbtt_fontinfo info;
    static bool loaded = false;
    if (!loaded) {
        const char* path = std::getenv("ASSETGEN_FONT");
        if (!path) path = kFont;
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
        if (bytes.empty() || !stbtt_InitFont(&info, bytes.data(), 0))
            throw std::runtime_error(std::string("cannot read the caption font ") + path);
        // Set only after a successful parse, so a call that threw is followed by a fresh attempt.
        loaded = true;
    }
    return info;
}

}  // namespace

void caption(Raster& r, const std::string& text, float cx, float baseline, float px, Rgba c) {
    const stbtt_fontinfo& f = font();
    const float scale = stbtt_ScaleForPixelHeight(&f, px);
    // Must add up the same advances and kerning as the drawing loop, or the text drifts off
    // centre.
    float width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&f, text[i], &advance, &bearing);
        width += advance * scale;
        if (i + 1 < text.size())
            width += stbtt_GetCodepointKernAdvance(&f, text[i], text[i + 1]) * scale;
    }
    float pen = cx - width / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int w = 0, h = 0, x0 = 0, y0 = 0;
        // The fraction goes into the glyph's rendering and the whole part into its position: pen
        // 10.25 gives shift 0.25 and column 10 plus x0.
        const float shift = pen - std::floor(pen);
        unsigned char* glyph =
            stbtt_GetCodepointBitmapSubpixel(&f, scale, scale, shift, 0, text[i], &w, &h, &x0, &y0);
        const int left = static_cast<int>(std::floor(pen)) + x0;
        // y0 is relative to the baseline and negative for rows above it.
        const int top = static_cast<int>(std::lround(baseline)) + y0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) r.blend(left + x, top + y, c, glyph[y * w + x] / 255.0f);
        stbtt_FreeBitmap(glyph, nullptr);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&f, text[i], &advance, &bearing);
        pen += advance * scale;
        if (i + 1 < text.size())
            pen += stbtt_GetCodepointKernAdvance(&f, text[i], text[i + 1]) * scale;
    }
}

}  // namespace assetgen
