// The browser's text: stb_truetype over the same font files the desktop uses, laid out as
// SDL2_ttf lays out a wrapped text (line skip = ascent - descent + line gap, kerning on).
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "app/frontend/text_raster.h"

namespace app::frontend {

namespace {

// info points into bytes, so the bytes must stay unchanged and in place for as long as the font is
// used.
struct Face {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

bool load(const std::string& path, Face& face, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    face.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (face.bytes.empty()) {
        error = "cannot open font " + path + ": the file is missing or empty";
        return false;
    }
    const int offset = stbtt_GetFontOffsetForIndex(face.bytes.data(), 0);
    // The face is usable only after this succeeds; a negative offset means that stb_truetype found
    // no font at index 0.
    if (offset < 0 || !stbtt_InitFont(&face.info, face.bytes.data(), offset)) {
        error = "cannot open font " + path + ": not a TrueType font";
        return false;
    }
    return true;
}

// Next code point of UTF-8 text at i; a broken sequence reads as U+FFFD, one byte on.
int nextCodepoint(const std::string& text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    // The lead byte's top bits give the length: 110 means 2 bytes, 1110 means 3 and 11110 means 4.
    // A stray continuation byte gives 0.
    int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask strips the length bits. For the bytes C3 A9, C3 & 1F leaves 3, and (3 << 6) | 29
    // makes E9, the letter é.
    int cp = length == 1 ? b : b & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        // Moving on by one byte lets the byte that broke the sequence be read again as a possible
        // start.
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return cp;
}

}  // namespace

struct TextRaster::Fonts {
    Face faces[2];
};

TextRaster::TextRaster() = default;
TextRaster::~TextRaster() {
    close();
}

bool TextRaster::open(const std::string& regularPath, const std::string& boldPath,
                      std::string& error) {
    // Both faces load into a local object first, so a failure leaves the fonts already in use
    // untouched. Moving the pointer does not move the faces, which keeps info valid.
    auto fonts = std::make_unique<Fonts>();
    if (!load(regularPath, fonts->faces[0], error) || !load(boldPath, fonts->faces[1], error))
        return false;
    fonts_ = std::move(fonts);
    return true;
}

// Works in two passes: the first measures each line to size the image, the second draws the glyphs
// into a coverage map that becomes the alpha channel.
bool TextRaster::render(const std::string& text, int pixelSize, bool bold,
                        host::render::TextAlign align, TextImage& out) {
    if (!fonts_ || text.empty()) return false;
    const stbtt_fontinfo& font = fonts_->faces[bold ? 1 : 0].info;
    const float scale = stbtt_ScaleForMappingEmToPixels(&font, float(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
    const int baseline = int(std::ceil(ascent * scale));
    // descent is negative, so subtracting it adds height. With ascent 1900, descent -500, no gap
    // and 20 pixels for an em of 2048 units, 2400 * 20 / 2048 = 23.4 becomes 24.
    const int lineSkip = int(std::ceil((ascent - descent + gap) * scale));

    // Lines as code points, and each line's width in pixels.
    std::vector<std::vector<int>> lines(1);
    // Starting from one empty line, each '\n' opens another, so blank and trailing lines keep
    // their height.
    for (std::size_t i = 0; i < text.size();) {
        const int cp = nextCodepoint(text, i);
        if (cp == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(cp);
    }
    std::vector<float> widths;
    float widest = 0;
    for (const auto& line : lines) {
        float x = 0;
        for (std::size_t k = 0; k < line.size(); ++k) {
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&font, line[k], &advance, &bearing);
            x += advance * scale;
            if (k + 1 < line.size())
                x += stbtt_GetCodepointKernAdvance(&font, line[k], line[k + 1]) * scale;
        }
        widths.push_back(x);
        widest = std::max(widest, x);
    }
    // A text of line breaks alone has no width; the minimum of 1 still gives it a valid image.
    out.width = std::max(1, int(std::ceil(widest)));
    out.height = std::max(1, lineSkip * int(lines.size()));
    std::vector<std::uint8_t> coverage(std::size_t(out.width) * out.height, 0);
    std::vector<unsigned char> glyph;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const auto& line = lines[l];
        // With a widest line of 100 and this one 60, Right starts at 40 and the centred case at
        // 20.
        float x = align == host::render::TextAlign::Left    ? 0.0f
                  : align == host::render::TextAlign::Right ? widest - widths[l]
                                                            : (widest - widths[l]) / 2;
        const int base = baseline + lineSkip * int(l);
        for (std::size_t k = 0; k < line.size(); ++k) {
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&font, line[k], &advance, &bearing);
            // The fraction of x goes into the glyph's rendering and the whole part into its
            // position, so spacing is not rounded letter by letter.
            const float shift = x - std::floor(x);
            int x0, y0, x1, y1;
            stbtt_GetCodepointBitmapBoxSubpixel(&font, line[k], scale, scale, shift, 0, &x0, &y0,
                                                &x1, &y1);
            const int w = x1 - x0, h = y1 - y0;
            if (w > 0 && h > 0) {
                glyph.assign(std::size_t(w) * h, 0);
                stbtt_MakeCodepointBitmapSubpixel(&font, glyph.data(), w, h, w, scale, scale, shift,
                                                  0, line[k]);
                const int left = int(std::floor(x)) + x0, top = base + y0;
                for (int gy = 0; gy < h; ++gy) {
                    const int py = top + gy;
                    // Glyphs can reach beyond their advance or the line height, so pixels outside
                    // the image are skipped here and below.
                    if (py < 0 || py >= out.height) continue;
                    for (int gx = 0; gx < w; ++gx) {
                        const int px = left + gx;
                        if (px < 0 || px >= out.width) continue;
                        auto& c = coverage[std::size_t(py) * out.width + px];
                        // Neighbouring glyph boxes may overlap; taking the maximum stops an empty
                        // corner from erasing the previous letter.
                        c = std::max<std::uint8_t>(c, glyph[std::size_t(gy) * w + gx]);
                    }
                }
            }
            // These steps must match the measuring loop above, or the widths used for alignment
            // would be wrong.
            x += advance * scale;
            if (k + 1 < line.size())
                x += stbtt_GetCodepointKernAdvance(&font, line[k], line[k + 1]) * scale;
        }
    }
    out.rgba.assign(coverage.size() * 4, 255);
    for (std::size_t p = 0; p < coverage.size(); ++p) out.rgba[p * 4 + 3] = coverage[p];
    return true;
}

void TextRaster::close() {
    fonts_.reset();
}

}  // namespace app::frontend
