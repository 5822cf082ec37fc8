// png_check FILE WIDTH HEIGHT: exits 0 when the PNG has that size and shows a real picture:
// many distinct colours and no single colour covering most of it.
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

// Exit code 2 means a wrong call, 1 an unreadable file or a failed check.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: png_check FILE WIDTH HEIGHT\n");
        return 2;
    }
    int w = 0, h = 0, n = 0;
    // The last argument forces three bytes per pixel whatever the file holds, which the indexing
    // below relies on; n still reports the file's own channel count.
    unsigned char* px = stbi_load(argv[1], &w, &h, &n, 3);
    if (!px) {
        std::fprintf(stderr, "png_check: cannot read %s: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    // Text that is not a number becomes 0, which no loaded picture matches.
    int wantW = std::atoi(argv[2]), wantH = std::atoi(argv[3]);
    std::unordered_map<unsigned, int> counts;
    // Packs each pixel into one key: 255, 128, 0 becomes 0xFF8000.
    for (long i = 0; i < long(w) * h; ++i)
        ++counts[unsigned(px[i * 3]) << 16 | unsigned(px[i * 3 + 1]) << 8 | px[i * 3 + 2]];
    stbi_image_free(px);
    int top = 0;
    for (auto& [colour, count] : counts) top = count > top ? count : top;
    double share = double(top) / (double(w) * h);
    std::printf("png_check: %dx%d, %zu colours, commonest covers %.1f%%\n", w, h, counts.size(),
                share * 100);
    if (w != wantW || h != wantH) {
        std::fprintf(stderr, "png_check: expected %dx%d\n", wantW, wantH);
        return 1;
    }
    // In a 100 by 100 picture, 6000 pixels of one colour give a share of 0.6 and fail.
    if (counts.size() < 200 || share > 0.5) {
        std::fprintf(stderr, "png_check: looks blank or flat\n");
        return 1;
    }
    return 0;
}
