// Loading each shipped level as the game's loading state does: the level's copy made from its
// template, its hide places readied (their carving obstacles), then the navigation bake.
// Warm: the level data already read (as after the first start); cold: a fresh data store
// reads the game configuration and every file it reaches first. Only that work is timed;
// clearing the copy away afterwards is not.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/compose/command_line.h"
#include "app/compose/compose.h"
#include "framework/game_config.h"
#include "hideplaces/hide_place_component.h"
#include "host/core/engine.h"
#include "host/core/scene.h"
#include "host/data/data_store.h"
#include "host/nav/navigation_surface.h"
#include "scratch_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Game {
    ScratchFolder data{"spookhide-load-bench-"};
    host::Engine engine{[] {
        host::EngineOptions o;
        o.headless = true;
        return o;
    }()};
    Game() {
        app::RunOptions options;
        options.mode = app::RunMode::Headless;
        options.assetsDir = SPOOK_SOURCE_ASSETS;
        options.dataDir = data.path();
        app::composeServices(engine, options, app::PlatformBackends{});
    }
    ~Game() { engine.shutdown(); }

    std::shared_ptr<Orvane::GameConfig> config() {
        return engine.services().get<host::data::DataStore>().asset<Orvane::GameConfig>(
            "config/GameConfig.json");
    }

    // The level's copy in the scene, readied and baked; returns the copy's object count.
    host::GameObject* load(const Orvane::GameConfig& config, int index) {
        const Orvane::LevelComponent& level =
            *config.LevelContainer->Levels.at(static_cast<std::size_t>(index));
        const host::Transform& t = level.transform();
        host::GameObject* copy =
            engine.scene().instantiate(level.gameObject(), t.position(), t.rotation());
        for (Orvane::HidePlaceComponent* place :
             engine.scene().findAll<Orvane::HidePlaceComponent>())
            place->InitializeVariables();
        copy->requireComponent<host::nav::NavigationSurface>().buildNavMesh();
        return copy;
    }
    void unload(host::GameObject* copy) {
        engine.scene().destroy(*copy);
        engine.step(0);  // destruction happens at the end of a frame
    }
};

void BM_LevelLoadWithBake(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    Game game;
    const auto config = game.config();
    game.unload(game.load(*config, index));  // the first copy warms the template store
    for (auto _ : state) {
        const auto start = Clock::now();
        host::GameObject* copy = game.load(*config, index);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        game.unload(copy);
    }
}
BENCHMARK(BM_LevelLoadWithBake)
    ->ArgName("level")
    ->DenseRange(0, 5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ColdLevelLoadWithBake(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Game game;
        const auto start = Clock::now();
        const auto config = game.config();
        host::GameObject* copy = game.load(*config, index);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        game.unload(copy);
    }
}
BENCHMARK(BM_ColdLevelLoadWithBake)
    ->ArgName("level")
    ->DenseRange(0, 5)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
