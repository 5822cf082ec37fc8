// Cost of a frame of the real game, composed headless as the program does: on the start
// screen, and once the level is in play standing still, with the stick held so the monster
// walks (and hides, in a puff and a sound, when it walks into a piece), and with every
// particle system of the level and every sound source playing again and again, more sounds at
// once than the mixer has voices. Counts heap allocations per frame (operator new replaced):
// none of these frames may make any. And 200 restarts of the level: resident memory must stay
// flat (within 5% after the first ten).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "alloc_counter.h"
#include "app/compose/compose.h"
#include "app/headless/scripted_input.h"
#include "framework/bootstrap.h"
#include "host/audio/audio_service.h"
#include "host/audio/audio_source.h"
#include "host/core/engine.h"
#include "host/core/scene.h"
#include "host/input/input.h"
#include "host/render/particle_system.h"
#include "scratch_folder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

bool inGame() {
    return Orvane::Bootstrap::currentState &&
           Orvane::Bootstrap::GetCurrentGamestate() == Orvane::EGamestate::Game;
}

// Steps frame once per benchmark iteration with the allocation counter tracing; sets the
// allocations-a-frame counter and the items processed.
struct MeasuredFrames {
    long long allocations = 0;
    std::int64_t frames = 0;
};

template <class Frame>
MeasuredFrames measureFrames(benchmark::State& state, Frame&& frame) {
    MeasuredFrames m;
    traceNextAllocations();
    const long long before = heapAllocations();
    for (auto _ : state) {
        frame();
        ++m.frames;
    }
    m.allocations = heapAllocations() - before;
    stopTracingAllocations();
    state.counters["allocs_per_frame"] = m.frames ? double(m.allocations) / double(m.frames) : 0.0;
    state.SetItemsProcessed(m.frames);
    return m;
}

// The shipped game composed headless as the program does, in a data folder of its own whose
// record says the tutorial is done, with scene 0 loaded: it opens at the start screen of the
// first room (level 1, after the tutorial's room).
struct ComposedGame {
    ScratchFolder data{"spookhide-bench-"};
    host::Engine engine;  // headless by default
    app::ScriptedInput input{engine};

    ComposedGame() {
        std::ofstream(std::filesystem::path(data.path()) / "prefs.json")
            << R"({"saveKey": "{\"CurrentLevelIndex\":1,\"WasTutorial\":true}"})";
        app::RunOptions options;
        options.mode = app::RunMode::Headless;
        options.assetsDir = SPOOK_SOURCE_ASSETS;
        options.dataDir = data.path();
        app::composeServices(engine, options, app::PlatformBackends{});
        app::loadSceneList(engine, app::sceneIndex(engine, options));
        engine.loadScene(0);
    }
};

// Taps the start button until the level is in play. Returns false (with the state's error
// set) when it never gets there.
bool startGame(ComposedGame& game, benchmark::State& state) {
    for (int frame = 0; frame < 60 * 30 && !inGame(); ++frame) {
        // A tap a second once the prompt is up, as a player would.
        if (frame % 60 == 59 && Orvane::Bootstrap::currentState &&
            Orvane::Bootstrap::GetCurrentGamestate() == Orvane::EGamestate::TapToStart)
            game.input.tap("TapToStartButton", 0);
        game.engine.step(kFrame);
    }
    if (!inGame()) {
        state.SkipWithError("the game never reached the Game state");
        return false;
    }
    return true;
}

void BM_GameFrame(benchmark::State& state) {
    const bool walking = state.range(0) != 0;
    ComposedGame game;
    if (!startGame(game, state)) return;
    host::Engine& engine = game.engine;
    // Held straight on, the monster soon stands against a wall: it turns back each second.
    auto* in = engine.services().find<host::input::Input>();
    host::Vec2 stick{0.6f, 0.8f};
    std::int64_t frames = 0;
    auto frame = [&] {
        if (walking && in && frames % 60 == 0) {
            float a = 1.75f * float(frames / 60);
            in->setLeftStick(stick = {std::cos(a), std::sin(a)});
        }
        engine.step(kFrame);
        ++frames;
    };
    for (int i = 0; i < 60 * 3; ++i) frame();  // settle: tweens, pools, lists

    const long long made = measureFrames(state, frame).allocations;
    bool stillInGame = inGame();
    engine.shutdown();

    if (!stillInGame)
        state.SkipWithError("the level left the Game state while measured");
    else if (made != 0)
        state.SkipWithError(walking ? "a walking frame allocated on the heap"
                                    : "the idle game frame allocated on the heap");
}

// In play, every particle system of the level (the pooled puffs, debris and confetti too)
// and every active sound source start again every half second, and the sources' clips play as one-
// shots besides, so bursts overlap and the mixer runs out of voices.
void BM_EffectsFrame(benchmark::State& state) {
    ComposedGame game;
    if (!startGame(game, state)) return;
    host::Engine& engine = game.engine;
    auto& audio = engine.services().get<host::audio::AudioService>();
    const auto systems = engine.scene().findAll<host::render::ParticleSystem>(true);
    const auto sources = engine.scene().findAll<host::audio::AudioSource>(true);
    std::int64_t frames = 0, particles = 0;
    auto frame = [&] {
        if (frames % 30 == 0) {
            for (auto* ps : systems) ps->play();
            for (auto* src : sources) {
                if (!src->isActiveAndEnabled()) continue;  // would only log that it cannot
                src->play();
                if (src->clip())
                    for (int i = 0; i < 4; ++i) audio.play(*src->clip(), 1, false, nullptr);
            }
        }
        engine.step(kFrame);
        for (auto* ps : systems) particles += std::int64_t(ps->particles().size());
        ++frames;
    };
    for (int i = 0; i < 60 * 3; ++i) frame();  // settle

    particles = 0;
    const MeasuredFrames m = measureFrames(state, frame);
    const long long made = m.allocations;
    const std::int64_t measured = m.frames;
    bool stillInGame = inGame();
    engine.shutdown();

    state.counters["particle_systems"] = double(systems.size());
    state.counters["sound_sources"] = double(sources.size());
    state.counters["particles_per_frame"] = measured ? double(particles) / double(measured) : 0;
    if (!stillInGame)
        state.SkipWithError("the level left the Game state while measured");
    else if (systems.empty() || sources.empty() || particles == 0)
        state.SkipWithError("the level has no particles or sounds to play");
    else if (made != 0)
        state.SkipWithError("a frame with particles and sounds allocated on the heap");
}
BENCHMARK(BM_EffectsFrame)->Iterations(1200)->Unit(benchmark::kMicrosecond);
// The start screen waiting for its tap: the prompt's texts are drawn every frame.
void BM_StartScreenFrame(benchmark::State& state) {
    ComposedGame game;
    host::Engine& engine = game.engine;
    auto onStartScreen = [] {
        return Orvane::Bootstrap::currentState &&
               Orvane::Bootstrap::GetCurrentGamestate() == Orvane::EGamestate::TapToStart;
    };
    for (int i = 0; i < 60 * 3; ++i) engine.step(kFrame);  // pop-ins, pools, lists
    if (!onStartScreen()) {
        state.SkipWithError("the game never showed the start screen");
        return;
    }
    const long long made = measureFrames(state, [&] { engine.step(kFrame); }).allocations;
    bool still = onStartScreen();
    engine.shutdown();
    if (!still)
        state.SkipWithError("the start screen went away while measured");
    else if (made != 0)
        state.SkipWithError("the start screen's frame allocated on the heap");
}
BENCHMARK(BM_StartScreenFrame)->Iterations(1200)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_GameFrame)
    ->ArgName("walking")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1200)
    ->Unit(benchmark::kMicrosecond);

// Resident memory of the process, in bytes.
double residentBytes() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(::sysconf(_SC_PAGESIZE));
}

// 200 restarts of the level in play, as the try-again button makes them: resident memory
// stays within 5% of what it was after the first ten.
void BM_Restarts(benchmark::State& state) {
    ComposedGame game;
    if (!startGame(game, state)) return;
    host::Engine& engine = game.engine;
    app::ScriptedInput& input = game.input;
    double afterTen = 0;
    int restarts = 0;
    for (auto _ : state) {
        Orvane::Bootstrap::GameRestart(0);
        for (int frame = 0; frame < 60 * 2; ++frame) {  // the reload, then a little play
            if (frame == 30 && Orvane::Bootstrap::currentState &&
                Orvane::Bootstrap::GetCurrentGamestate() == Orvane::EGamestate::TapToStart)
                input.tap("TapToStartButton", 0);
            engine.step(kFrame);
        }
        if (++restarts == 10) afterTen = residentBytes();
    }
    const double end = residentBytes();
    engine.shutdown();
    state.counters["rss_after_10_MiB"] = afterTen / (1 << 20);
    state.counters["rss_at_end_MiB"] = end / (1 << 20);
    if (afterTen > 0 && end > afterTen * 1.05)
        state.SkipWithError("resident memory grew by more than 5% over the restarts");
}
BENCHMARK(BM_Restarts)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
