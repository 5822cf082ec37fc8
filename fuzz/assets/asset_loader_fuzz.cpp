// libFuzzer target: any bytes as an asset file, through the loaders the game registers (the
// file's start picks one, as a shipped file's would: a PNG signature a picture, "RIFF" a
// sound, anything else a JSON asset of any registered class, such as an animator set-up, a
// material or a pool), so the shipped assets folder is a seed corpus as it stands. A file
// loads or is refused with DataLoadError; nothing else may happen, and no file may ask for
// more memory than it is worth.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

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
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string name = bytes.starts_with("\x89PNG") ? "fuzz/file.png"
                             : bytes.starts_with("RIFF")  ? "fuzz/file.wav"
                                                          : "fuzz/file.json";
    {
        std::ofstream out(setup.root / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    host::Engine engine;
    host::data::DataStore store(engine, host::data::Registry::global(), setup.root, "assets");
    try {
        store.asset(name);
    } catch (const host::data::DataLoadError&) {
    }
    return 0;
}
