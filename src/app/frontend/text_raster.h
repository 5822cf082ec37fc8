// Draws a UTF-8 text, broken only at '\n', as white pixels with coverage in alpha, for the
// text cache. Two builds of it: SDL2_ttf on the desktop, stb_truetype in the browser (where
// there is no SDL2_ttf). Sizes are the font's em in pixels; lines are aligned in the widest.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/render/draw_list.h"

namespace app::frontend {

struct TextImage {
    int width = 0;  // pixels
    int height = 0;
    std::vector<std::uint8_t> rgba;  // tight rows, top row first
};

class TextRaster {
public:
    TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;
    ~TextRaster();

    // Returns false with error set when a font file cannot be used.
    [[nodiscard]] bool open(const std::string& regularPath, const std::string& boldPath,
                            std::string& error);
    // False when nothing could be drawn (no font, an empty text).
    bool render(const std::string& text, int pixelSize, bool bold, host::render::TextAlign align,
                TextImage& out);
    void close();

private:
    struct Fonts;
    std::unique_ptr<Fonts> fonts_;
};

}  // namespace app::frontend
