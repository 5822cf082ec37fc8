// Captions baked into generated pictures, set in DejaVu Sans Bold with stb_truetype.
#pragma once

#include <string>

#include "raster.h"

namespace assetgen {

// Draws one line of text centred on cx with its baseline at y, px pixels tall. Throws
// std::runtime_error when the font cannot be read.
void caption(Raster& r, const std::string& text, float cx, float baseline, float px, Rgba c);

}  // namespace assetgen
