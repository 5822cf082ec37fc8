// spookhide: parse the command line, compose the services, load the scene list, run the loop,
// shut down.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "app/compose/command_line.h"
#include "app/compose/compose.h"
#include "app/compose/headless_session.h"
#include "app/compose/start_up_errors.h"
#include "app/desktop/desktop_backends.h"
#include "app/desktop/windowed_runner.h"
#include "app/headless/frame_stats.h"
#include "app/headless/heap_counter.h"
#include "host/core/engine.h"
#include "host/data/data_store.h"
#include "host/prefs/atomic_file.h"

namespace {

bool displayPresent() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

int checkData(host::Engine& engine, const app::RunOptions& options) {
    auto index = app::sceneIndex(engine, options);
    auto report = host::data::checkAll(engine.services().get<host::data::DataStore>(), index);
    std::fprintf(report.ok() ? stdout : stderr, "%s\n", report.text().c_str());
    return report.ok() ? 0 : 2;
}

// The data folder of a run without a window and of the demo: fresh, so neither ever
// touches the player's progress, settings or analytics log.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::random_device entropy;
        auto base = std::filesystem::temp_directory_path();
        do {
            path_ = base / ("spookhide-run-" + std::to_string(entropy()));
        } while (!std::filesystem::create_directory(path_));
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace

int main(int argc, char** argv) {
    app::setHeapCounter(&app::heapAllocationsSoFar);
    app::RunOptions options;
    if (auto code = app::parseCommandLine(argc, argv, options)) return *code;
    if (options.mode == app::RunMode::Auto)
        options.mode = displayPresent() ? app::RunMode::Windowed : app::RunMode::Headless;
    bool windowed = options.mode == app::RunMode::Windowed;
    std::optional<TemporaryFolder> runData;
    if ((!windowed || options.demo) && options.dataDir.empty()) {
        options.dataDir = runData.emplace().path();
        host::prefs::setSyncedWrites(false);  // the folder goes when the run ends
    }

    // The devices outlive the engine, whose services hold adapters onto them.
    app::DesktopDevices devices;
    host::EngineOptions engineOptions;
    engineOptions.seed = options.seed;
    engineOptions.headless = !windowed;
    host::Engine engine(engineOptions);
    const std::optional<int> startUp = app::guardStartUp([&]() -> std::optional<int> {
        // The player's files wait until the run is known to play.
        app::composeServices(engine, options,
                             windowed ? app::desktopBackends(devices) : app::PlatformBackends{},
                             app::PlayerFiles::Later);
        if (options.mode == app::RunMode::CheckData) return checkData(engine, options);
        app::loadSceneList(engine, app::sceneIndex(engine, options));
        if (!windowed) app::openPlayerData(engine, options);  // the window's runner opens it
        return std::nullopt;
    });
    if (startUp) return *startUp;

    int exitCode = 0;
    try {
        if (windowed) {
            exitCode = app::runWindowed(engine, options, devices);
        } else {
            exitCode = app::runHeadlessSession(engine, options).exitCode;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "spookhide: %s\n", e.what());
        return 1;
    }
    engine.shutdown();
    return exitCode;
}
