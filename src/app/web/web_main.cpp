// spookhide in the browser: the page's arguments (web/page.js makes them from the URL) on top
// of the browser's places, compose the services with the page's devices, load the scene
// list, hand the loop to the page.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/compose/command_line.h"
#include "app/compose/compose.h"
#include "app/compose/start_up_errors.h"
#include "app/web/web_runner.h"
#include "host/core/engine.h"
#include "host/core/log.h"

namespace {

// The data packed into the page's download, and the two data folders: the player's, kept in
// the browser's storage, and a scripted run's fresh one, as a native headless run has.
constexpr const char* kAssets = "/assets";
constexpr const char* kPlayerData = "/persist";
constexpr const char* kRunData = "/run/data";

// Outlive main: the page runs the loop after it returns.
host::Engine* engine = nullptr;
app::RunOptions* options = nullptr;

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> words{argv[0], "--assets", kAssets};
    bool scripted = false;
    for (int i = 1; i < argc; ++i) {
        words.emplace_back(argv[i]);
        if (words.back() == "--input") scripted = true;
    }
    words.insert(words.end(), {"--data-dir", scripted ? kRunData : kPlayerData});
    std::vector<char*> args;
    for (auto& w : words) args.push_back(w.data());
    options = new app::RunOptions;
    if (auto code = app::parseCommandLine(int(args.size()), args.data(), *options)) return *code;
    options->mode = app::RunMode::Windowed;

    host::EngineOptions engineOptions;
    engineOptions.seed = options->seed;
    engineOptions.headless = false;
    engine = new host::Engine(engineOptions);
    app::web::WebDevices devices;
    const std::optional<int> startUp = app::guardStartUp([&]() -> std::optional<int> {
        // The services own the devices; without Web Audio the simulated mixer stands in.
        app::PlatformBackends backends;
        auto mixer = std::make_unique<app::web::OpenAlMixer>();
        std::string error;
        if (mixer->init(error)) {
            devices.mixer = mixer.get();
            backends.mixer = std::move(mixer);
        } else {
            host::log::error("sound is off: {}", error);
        }
        auto vibration = std::make_unique<app::web::VibrationBackend>();
        devices.vibration = vibration.get();
        backends.haptics = std::move(vibration);
        app::composeServices(*engine, *options, std::move(backends));
        app::loadSceneList(*engine, app::sceneIndex(*engine, *options));
        return std::nullopt;
    });
    if (startUp) return *startUp;
    return app::web::startWebRun(*engine, *options, devices);
}
