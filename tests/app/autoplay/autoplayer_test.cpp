// The autoplayer on the shipped game, composed headless as the program does. The test stands
// in for the rules that end a level (a win, then a loss); the autoplayer must take the game
// through the screens with taps alone and account for each level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/autoplayer.h"
#include "app/autoplay/demo_report.h"
#include "app/compose/command_line.h"
#include "app/compose/compose.h"
#include "app/headless/scripted_input.h"
#include "framework/bootstrap.h"
#include "framework/statics.h"
#include "host/core/engine.h"
#include "support/temp_folder.h"

namespace {

using Orvane::EGamestate;

std::optional<EGamestate> state() {
    if (!Orvane::Bootstrap::currentState) return std::nullopt;
    return Orvane::Bootstrap::GetCurrentGamestate();
}

struct ShippedGame : ::testing::Test {
    testing_support::TempFolder data{"autoplayer"};
    std::FILE* account = std::tmpfile();
    host::Engine engine{[] {
        host::EngineOptions o;
        o.headless = true;
        return o;
    }()};
    std::vector<std::string> inputs;  // the actions that reached the game
    int listener = 0;

    ShippedGame() {
        Orvane::ResetStatics();
        app::RunOptions options;
        options.mode = app::RunMode::Headless;
        options.assetsDir = SPOOK_SOURCE_ASSETS;
        options.dataDir = data.path().string();
        // A player who has done the tutorial: the levels open at the start screen.
        std::ofstream(data.path() / "prefs.json")
            << R"({"saveKey":"{\"CurrentLevelIndex\":1,\"WasTutorial\":true}"})";
        app::composeServices(engine, options, app::PlatformBackends{});
        app::loadSceneList(engine, app::sceneIndex(engine, options));
        listener = engine.trace().listen([this](std::string_view type, const nlohmann::json& f) {
            if (type == "input")
                inputs.push_back(f.value("action", "") + " " + f.value("object", ""));
        });
    }
    ~ShippedGame() override {
        engine.trace().unlisten(listener);
        engine.shutdown();
        std::fclose(account);
        Orvane::ResetStatics();
    }
};

TEST_F(ShippedGame, TheAutoplayerTapsThroughTheScreensAndAccountsForEachLevel) {
    ASSERT_NE(account, nullptr);
    app::ScriptedInput input(engine);
    app::DemoReport report(engine, account);
    app::Autoplayer autoplayer(engine, input, report, {3, false, 2});
    engine.loadScene(0);
    double playedSince = -1;
    int ended = 0;
    for (int frame = 0; frame < 60 * 120 && !engine.quitRequested(); ++frame) {
        ASSERT_TRUE(autoplayer.beforeFrame()) << "gave up in: " << autoplayer.currentStep();
        engine.step(1.0f / 60);
        // Standing in for the rules: three seconds into a level, the first is won, the next lost.
        if (state() == EGamestate::Game) {
            if (playedSince < 0) playedSince = engine.time().unscaledTime;
            if (engine.time().unscaledTime - playedSince > 3)
                Orvane::Bootstrap::ChangeGameState(ended++ == 0 ? EGamestate::Win
                                                                : EGamestate::Lose);
        } else {
            playedSince = -1;
        }
    }
    ASSERT_TRUE(engine.quitRequested()) << "still in: " << autoplayer.currentStep();
    EXPECT_TRUE(autoplayer.finished());
    EXPECT_FALSE(autoplayer.gaveUp());
    const auto& results = autoplayer.results();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].level, 1);
    EXPECT_TRUE(results[0].won);
    EXPECT_NEAR(results[0].seconds, 3, 0.1);
    EXPECT_EQ(results[1].level, 2);  // the next level came with a tap on its button
    EXPECT_FALSE(results[1].won);
    EXPECT_EQ(results[1].why, "time up");
    EXPECT_GE(autoplayer.levelCount(), 3);
    EXPECT_EQ(autoplayer.levelsWon(), 1);
    // A player's hands only: taps on the screens' buttons and the stick, never a key.
    auto has = [&](const std::string& what) {
        return std::find(inputs.begin(), inputs.end(), what) != inputs.end();
    };
    EXPECT_TRUE(has("tap TapToStartButton"));
    EXPECT_TRUE(has("tap NextLevelButton"));
    EXPECT_TRUE(has("stick "));  // it walked while the levels lasted
    for (const std::string& i : inputs) EXPECT_EQ(i.rfind("key", 0), std::string::npos) << i;
}

}  // namespace
