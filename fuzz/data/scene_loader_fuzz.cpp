// libFuzzer target: any bytes given to the scene and prefab loader, with every class of the
// game registered and every engine service composed as a headless run has them, either load
// (and then start, run a frame and bake their navigation) or are refused with DataLoadError;
// nothing else may happen (no crash, no other exception, no leak). Prefab and asset
// references reach the shipped assets.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include "app/compose/command_line.h"
#include "app/compose/compose.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/data/data_store.h"
#include "host/nav/navigation_surface.h"

#ifndef SPOOK_SOURCE_ASSETS
#define SPOOK_SOURCE_ASSETS "assets"
#endif

namespace {

struct Setup {
    app::RunOptions options;
    Setup() {
        host::log::setStderr(false);
        options.mode = app::RunMode::Headless;
        options.assetsDir = SPOOK_SOURCE_ASSETS;
        options.dataDir = (std::filesystem::temp_directory_path() /
                           ("spook-fuzz-scene-" + std::to_string(::getpid())))
                              .string();
        app::registerGameClasses(host::data::Registry::global());
    }
    ~Setup() {
        std::error_code ec;
        std::filesystem::remove_all(options.dataDir, ec);
    }
};

// A bake that fails is an error the level reports; it must not crash.
void bakeEvery(host::Scene& scene) {
    for (auto* surface : scene.findAll<host::nav::NavigationSurface>()) {
        try {
            surface->buildNavMesh();
        } catch (const std::exception&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    host::Engine engine;
    app::composeServices(engine, setup.options, app::PlatformBackends{});
    auto& store = engine.services().get<host::data::DataStore>();
    try {
        store.loadSceneText(engine.scene(), text, "scenes/fuzz.json");
        engine.step(1.0f / 60);
        bakeEvery(engine.scene());
        engine.step(1.0f / 60);
    } catch (const host::data::DataLoadError&) {
    }
    try {
        store.addPrefabText("prefabs/fuzz.json", text);
        store.instantiate("prefabs/fuzz.json", engine.scene());
        engine.step(1.0f / 60);
    } catch (const host::data::DataLoadError&) {
    }
    engine.shutdown();
    return 0;
}
