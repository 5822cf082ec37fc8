// spookhide: parse the command line, compose the services, load the scene list, run the loop.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "app/headless_runner.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/data/data_store.h"
#include "host/data/scene_list.h"

namespace {

// Until the game scene exists, the demo shows the frame loop running an almost empty scene.
class DemoCounter final : public host::Component {
    HOST_COMPONENT(DemoCounter)
    int frames = 0;
    int fixedSteps = 0;
    void start() override {
        host::log::info("demo: scene started with {} object(s)", scene().objectCount());
    }
    void update() override { ++frames; }
    void fixedUpdate() override { ++fixedSteps; }
    void onDestroy() override {
        host::log::info("demo: {} frames, {} physics steps, level clock {:.2f} s", frames,
                        fixedSteps, engine().time().levelTime);
    }
};

struct Options {
    bool headless = false;
    bool demo = false;
    std::int64_t frames = 600;
    std::uint64_t seed = 1;
    bool checkData = false;
    std::string assetsDir = "assets";
    // Empty means no --scene was given, which leads to the demo scene unless --check-data is set.
    std::string sceneFile;
};

// A whole number of at least min; CLI11's own range message prints huge bounds.
CLI::Validator atLeast(long long min) {
    // Returns an empty string to accept, as CLI11 expects, or the message to show. min is captured
    // by value because the validator outlives this call.
    return CLI::Validator(
        [min](std::string& text) -> std::string {
            long long v = 0;
            std::size_t used = 0;
            try {
                v = std::stoll(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // used is how many characters stoll took: "12x" stops at 2 of 3 and is refused, and
            // text that is no number or overflows long long throws, which leaves used at 0.
            if (used == 0 || used != text.size())
                return "expected a whole number, got '" + text + "'";
            if (v < min) return "must be at least " + std::to_string(min) + ", got " + text;
            return {};
        },
        "");  // the option's type name says it
}

// Returns the exit code to use when parsing ends the run (help, version, bad options).
std::optional<int> parse(int argc, char** argv, Options& o) {
    // Options are bound by reference, so those not given on the command line keep the defaults in
    // Options.
    CLI::App cli{"Spookhide: hide in the furniture, scare the visitors."};
    cli.set_version_flag("--version", std::string("spookhide ") + SPOOK_VERSION);
    cli.add_flag("--headless", o.headless, "Run without a window, at a fixed 1/60 s frame time");
    cli.add_flag("--demo", o.demo, "Headless demo: the autoplayer plays and prints what happened");
    cli.add_option("--frames", o.frames, "Frames to run headless (default 600)")
        ->type_name("N")
        ->check(atLeast(1));
    cli.add_option("--seed", o.seed, "Seed of the random source (default 1)")
        ->type_name("N")
        ->check(atLeast(0));
    cli.add_flag("--check-data", o.checkData,
                 "Check every scene, prefab and asset of the scene list, then exit");
    cli.add_option("--assets", o.assetsDir, "The assets folder")->check(CLI::ExistingDirectory);
    cli.add_option("--scene", o.sceneFile,
                   "Scene file (within the assets folder) to play as the game scene");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit prints the help, version or error text; CLI11's various error codes all become 2,
        // the code for bad input.
        int code = cli.exit(e);
        return code == 0 ? 0 : 2;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    Options opts;
    if (auto code = parse(argc, argv, opts)) return *code;

    host::EngineOptions options;
    options.seed = opts.seed;
    options.headless = true;  // the windowed runner joins with the front end
    host::Engine engine(options);
    auto& registry = host::data::Registry::global();
    auto& store =
        engine.services().emplace<host::data::DataStore>(engine, registry, opts.assetsDir);
    // Scene files are read for a check or a chosen scene; otherwise the built-in demo is the only
    // scene.
    if (opts.checkData || !opts.sceneFile.empty()) {
        // Level data is checked in full before anything plays; a bad file stops here.
        try {
            host::data::SceneIndex index = host::data::readSceneIndex(store);
            // The given file takes the place of scene 0, the one loaded below, so it is covered by
            // the check as well.
            if (!opts.sceneFile.empty())
                index.scenes[0] = host::data::sceneArgument(store, opts.sceneFile);
            host::data::CheckReport report = host::data::checkAll(store, index);
            // With --check-data the run ends here either way: the report goes to stdout with code
            // 0 if all is well, else to stderr with code 2. Without it, a good report is not
            // printed and play goes on.
            if (opts.checkData || !report.ok()) {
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

    try {
        // The casts match %llu and %lld, since the 64-bit integer types differ between platforms.
        std::printf("spookhide %s: headless run, seed %llu, up to %lld frames\n", SPOOK_VERSION,
                    static_cast<unsigned long long>(opts.seed),
                    static_cast<long long>(opts.frames));
        std::fflush(stdout);  // before the log lines on stderr
        engine.loadScene(0);
        // Each frame is 1/60 s, so the default 600 frames make ten seconds of frame time at most.
        std::int64_t ran = app::runHeadless(engine, {opts.frames});
        // Taken before shutdown, so the figure printed below is that of the run's end.
        double levelTime = engine.time().levelTime;
        engine.shutdown();
        std::printf("headless run: %lld frames, %.2f s of play%s\n", static_cast<long long>(ran),
                    levelTime, engine.quitRequested() ? ", ended by a quit request" : "");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "spookhide: %s\n", e.what());
        // 1 marks a failure while loading or playing, apart from the 2 for bad options or data.
        return 1;
    }
    // A run without a quit request gives 0; one the game ended passes on the game's own code.
    return engine.quitRequested() ? engine.quitCode() : 0;
}
