// spookhide: parse the command line, compose the services, load the scene list, run the loop.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdio>

#include "app/headless_runner.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/data/data_store.h"
#include "host/data/scene_list.h"

namespace {

// Until the game scene exists, the demo shows the frame loop running an empty scene.
class DemoCounter final : public host::Component {
    HOST_COMPONENT(DemoCounter)
    int frames = 0;
    void start() override { host::log::info("demo: scene started"); }
    void update() override { ++frames; }
    void onDestroy() override { host::log::info("demo: ran {} frames", frames); }
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Spookhide: hide in the furniture, scare the visitors."};
    cli.set_version_flag("--version", std::string("spookhide ") + SPOOK_VERSION);
    bool headless = false;
    bool demo = false;
    std::int64_t frames = 600;
    std::uint64_t seed = 1;
    cli.add_flag("--headless", headless, "Run without a window, at a fixed 1/60 s frame time");
    cli.add_flag("--demo", demo, "Headless demo: the autoplayer plays and prints what happened");
    cli.add_option("--frames", frames, "Frames to run headless")->check(CLI::PositiveNumber);
    cli.add_option("--seed", seed, "Seed of the random source");
    bool checkData = false;
    std::string assetsDir = "assets";
    std::string sceneFile;
    cli.add_flag("--check-data", checkData,
                 "Check every scene, prefab and asset of the scene list, then exit");
    cli.add_option("--assets", assetsDir, "The assets folder")->check(CLI::ExistingDirectory);
    cli.add_option("--scene", sceneFile,
                   "Scene file (within the assets folder) to play as the game scene");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = cli.exit(e);
        return code == 0 ? 0 : 2;
    }

    host::EngineOptions options;
    options.seed = seed;
    options.headless = true;
    host::Engine engine(options);
    auto& registry = host::data::Registry::global();
    auto& store = engine.services().emplace<host::data::DataStore>(engine, registry, assetsDir);
    if (checkData || !sceneFile.empty()) {
        // Level data is checked in full before anything plays; a bad file stops here.
        try {
            host::data::SceneIndex index = host::data::readSceneIndex(store);
            if (!sceneFile.empty()) index.scenes[0] = host::data::sceneArgument(store, sceneFile);
            host::data::CheckReport report = host::data::checkAll(store, index);
            if (checkData || !report.ok()) {
                std::fprintf(report.ok() ? stdout : stderr, "%s\n", report.text().c_str());
                return report.ok() ? 0 : 2;
            }
            engine.setSceneList(host::data::sceneBuilders(store, index));
        } catch (const host::data::DataLoadError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 2;
        }
    } else {
        engine.setSceneList(
            {[](host::Scene& scene) { scene.createObject("Demo")->addComponent<DemoCounter>(); }});
    }
    engine.loadScene(0);
    std::int64_t ran = app::runHeadless(engine, {frames});
    engine.scene().unloadForSceneLoad();
    std::printf("headless run: %lld frames, %.2f s of play\n", static_cast<long long>(ran),
                engine.time().levelTime);
    return engine.quitRequested() ? engine.quitCode() : 0;
}
