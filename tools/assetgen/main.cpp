// assetgen: writes the game's generated sprites and application icons (PNG) and sounds (WAV)
// into the assets folder.
//   assetgen ASSETS_DIR
#include <cstdio>
#include <filesystem>
#include <string>

namespace assetgen {
void writeSprites(const std::string& dir, int& count);
void writeTutorialSprites(const std::string& dir, int& count);
void writeSounds(const std::string& dir, int& count);
void writeIcons(const std::string& dir, int& count);
}  // namespace assetgen

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen ASSETS_DIR\n");
        return 2;
    }
    std::string root = argv[1];
    std::filesystem::create_directories(root + "/sprites");
    std::filesystem::create_directories(root + "/sounds");
    std::filesystem::create_directories(root + "/icons");
    int sprites = 0, sounds = 0;
    assetgen::writeSprites(root + "/sprites", sprites);
    assetgen::writeTutorialSprites(root + "/sprites", sprites);
    assetgen::writeIcons(root + "/icons", sprites);
    assetgen::writeSounds(root + "/sounds", sounds);
    std::printf("assetgen: %d sprites, %d sounds in %s\n", sprites, sounds, root.c_str());
    return 0;
}
