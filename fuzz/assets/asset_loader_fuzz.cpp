// libFuzzer target: any bytes as an asset file, through the loaders the game registers (the
// first byte picks one: a picture, a sound, or a JSON asset of any registered class, such as
// an animator set-up, a material or a pool). A file loads or is refused with DataLoadError;
// nothing else may happen, and no file may ask for more memory than it is worth.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/compose/compose.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/data/data_store.h"

#ifndef SPOOK_SOURCE_ASSETS
#define SPOOK_SOURCE_ASSETS "assets"
#endif

namespace {

// An assets folder of the fuzzer's own: the file under test in fuzz/, and the shipped
// folders linked in, so references from an asset reach real pictures, prefabs and materials.
struct Setup {
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("spook-fuzz-assets-" + std::to_string(::getpid()));
    Setup() {
        host::log::setStderr(false);
        app::registerGameClasses(host::data::Registry::global());
        std::filesystem::create_directories(root / "fuzz");
        std::error_code ec;
        for (auto& entry : std::filesystem::directory_iterator(SPOOK_SOURCE_ASSETS, ec))
            if (entry.is_directory())
                std::filesystem::create_directory_symlink(entry.path(),
                                                          root / entry.path().filename(), ec);
    }
    ~Setup() {
        std::error_code ec;
        // The links first, so nothing can reach the shipped folders.
        for (auto& entry : std::filesystem::directory_iterator(root, ec))
            if (entry.is_symlink()) std::filesystem::remove(entry.path(), ec);
        std::filesystem::remove_all(root, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    if (size == 0) return 0;
    static const char* const kNames[] = {"fuzz/file.png", "fuzz/file.wav", "fuzz/file.json"};
    const std::string name = kNames[data[0] % 3];
    {
        std::ofstream out(setup.root / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    }
    host::Engine engine;
    host::data::DataStore store(engine, host::data::Registry::global(), setup.root, "assets");
    try {
        store.asset(name);
    } catch (const host::data::DataLoadError&) {
    }
    return 0;
}
