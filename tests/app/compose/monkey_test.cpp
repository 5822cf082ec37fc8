// The monkey: random taps, drags, keys, stick pushes, minimise and restore, and pause toggles
// over the shipped game with its real rules, for a bounded number of frames a seed (6,000;
// SPOOK_MONKEY_FRAMES=100000 for a long run by hand). Nothing may throw out of a callback (the
// error boundary would log "Exception in ..."), no error line may appear, and the game never
// quits with an error. The sanitizer build runs it too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/compose/compose.h"
#include "app/headless/scripted_input.h"
#include "framework/statics.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/ui/button.h"
#include "support/temp_folder.h"

namespace {

// Past a level's time to lose; SPOOK_MONKEY_FRAMES asks for a longer run by hand.
int framesPerSeed() {
    const char* asked = std::getenv("SPOOK_MONKEY_FRAMES");
    return asked && std::atoi(asked) > 0 ? std::atoi(asked) : 100 * 60;
}

struct Monkey {
    std::mt19937 random;
    app::ScriptedInput& input;
    host::Engine& engine;
    bool pressed = false;
    bool hidden = false;

    float uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    }
    host::Vec2 anywhere() { return {uniform(-50, 1130), uniform(-50, 1970)}; }

    // One action, or nothing, before a frame.
    void act() {
        static const char* const kKeys[] = {"Space", "Return", "Escape",    "P",
                                            "W",     "A",      "S",         "D",
                                            "Up",    "Left",   "Gamepad:a", "Gamepad:start"};
        switch (std::uniform_int_distribution<int>(0, 19)(random)) {
            case 0:
            case 1:
                if (!pressed) input.press(anywhere());
                pressed = true;
                break;
            case 2:  // a drag ends anywhere
                if (pressed) input.release(anywhere());
                pressed = false;
                break;
            case 3:
            case 4: {  // a tap on a button that is there now
                auto buttons = engine.scene().findAll<host::ui::Button>();
                if (buttons.empty()) break;
                auto* b = buttons[std::uniform_int_distribution<std::size_t>(
                    0, buttons.size() - 1)(random)];
                try {
                    input.tap(b->gameObject().name(), 0);
                } catch (const app::ScriptError&) {
                    // a namesake further up the scene is not on a canvas: no tap
                }
                break;
            }
            case 5:
                input.key(kKeys[std::uniform_int_distribution<int>(0, 11)(random)], true);
                break;
            case 6:
                for (const char* k : kKeys) input.key(k, false);
                break;
            case 7:
                input.stick({uniform(-1.5f, 1.5f), uniform(-1.5f, 1.5f)});
                break;
            case 8:
                if (std::uniform_int_distribution<int>(0, 9)(random) == 0) {
                    hidden = !hidden;
                    input.minimise(hidden);
                }
                break;
            default:
                break;  // most frames a player does nothing new
        }
    }
};

TEST(Monkey, RandomHandsOverTheShippedGameBreakNothing) {
    std::set<std::string> reached;  // the game states the monkeys got into
    for (unsigned seed : {1u, 2u, 3u}) {
        Orvane::ResetStatics();
        testing_support::TempFolder data("spook-monkey");
        // The first monkey is new to the game (the tutorial's room); the others have done it.
        if (seed != 1)
            std::ofstream(data / "prefs.json")
                << R"({"saveKey": "{\"CurrentLevelIndex\":1,\"WasTutorial\":true}"})";
        host::log::Capture log;
        {
            host::EngineOptions engineOptions;
            engineOptions.headless = true;
            engineOptions.seed = seed;
            host::Engine engine(engineOptions);
            app::RunOptions options;
            options.mode = app::RunMode::Headless;
            options.assetsDir = SPOOK_SOURCE_ASSETS;
            options.dataDir = data.path().string();
            app::composeServices(engine, options, app::PlatformBackends{});
            app::loadSceneList(engine, app::sceneIndex(engine, options));
            engine.loadScene(0);
            engine.trace().listen([&](std::string_view type, const nlohmann::json& fields) {
                if (type == "state" && fields.value("allowed", false))
                    reached.insert(fields.value("to", std::string()));
            });
            app::ScriptedInput input(engine);
            Monkey monkey{std::mt19937(seed), input, engine};
            for (int frame = 0, frames = framesPerSeed(); frame < frames && !engine.quitRequested();
                 ++frame) {
                monkey.act();
                engine.step(1.0f / 60);
            }
            EXPECT_FALSE(engine.quitRequested() && engine.quitCode() != 0) << "seed " << seed;
            engine.shutdown();
        }
        for (const std::string& e : log.texts(host::log::Level::Error))
            ADD_FAILURE() << "seed " << seed << ": " << e;
    }
    // Random hands get into play, not only through the menus.
    EXPECT_TRUE(reached.count("Tutorial")) << "the new player never got into the tutorial";
    EXPECT_TRUE(reached.count("Game")) << "the monkeys never got into play";
    std::string states;
    for (auto& r : reached) states += r + " ";
    RecordProperty("states", states);
    Orvane::ResetStatics();
}

}  // namespace
