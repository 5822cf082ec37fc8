// spookhide: parse the command line, compose the services, load the scene list, run the loop.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>

#include "app/headless_runner.h"
#include "host/core/engine.h"
#include "host/core/log.h"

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
    engine.setSceneList({[](host::Scene& scene) {
        scene.createObject("Demo")->addComponent<DemoCounter>();
    }});
    engine.loadScene(0);
    std::int64_t ran = app::runHeadless(engine, {frames});
    engine.scene().unloadForSceneLoad();
    std::printf("headless run: %lld frames, %.2f s of play\n", static_cast<long long>(ran),
                engine.time().levelTime);
    return engine.quitRequested() ? engine.quitCode() : 0;
}
