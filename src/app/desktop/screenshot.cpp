#include "app/desktop/screenshot.h"

#include <vector>

#include "app/frontend/gl_api.h"

// Static, so no other part of the program can clash with these symbols.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace app::frontend {

bool saveScreenshot(const std::string& path, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "nothing to capture: the window has no pixels";
        return false;
    }
    std::vector<unsigned char> pixels(std::size_t(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom to top; PNG's top to bottom. Alpha is forced opaque.
    std::vector<unsigned char> flipped(pixels.size());
    const std::size_t row = std::size_t(width) * 4;
    for (int y = 0; y < height; ++y) {
        const unsigned char* src = &pixels[std::size_t(height - 1 - y) * row];
        unsigned char* dst = &flipped[std::size_t(y) * row];
        for (std::size_t i = 0; i < row; ++i) dst[i] = (i % 4 == 3) ? 255 : src[i];
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), int(row))) {
        error = "could not write " + path;
        return false;
    }
    return true;
}

}  // namespace app::frontend
