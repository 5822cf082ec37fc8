/*
 * Plays a two-state game frame by frame, restarts it once from inside an update, and checks that
 * both passes log the same change line and that the player record was stored.
 */
#include "support/framework_fixture.h"

namespace fwtest {
namespace {

// Two states and a restart, run frame by frame as the headless runner does.
TEST_F(FrameworkTest, AHeadlessRunLogsTheStateLinesInOrder) {
    int frames = 0;
    run([&](host::Scene& s) {
        addFramework(s, {EGamestate::Loading, EGamestate::Game});
        addState(s, EGamestate::Loading, {EGamestate::Game});
        auto* restarter =
            addSystem<Probe<1>>(addState(s, EGamestate::Game, {EGamestate::Win}), "Restart");
        restarter->hook = [&](const std::string& step) {
            // The counter grows only on update steps, because the left test is evaluated first.
            // The third update asks for the restart.
            if (step == "update" && ++frames == 3) Orvane::Bootstrap::GameRestart(0);
        };
        // The builder runs again for the reloaded scene, so each load counts its updates from
        // zero.
        frames = 0;
    });
    for (int i = 0; i < 6; ++i) frame();
    std::vector<std::string> stateLines;
    for (auto& l : log.lines())
        if (l.text.rfind("State changed", 0) == 0 || l.text.rfind("Not allowed", 0) == 0)
            stateLines.push_back(l.text);
    EXPECT_EQ(stateLines,
              (std::vector<std::string>{"State changed to Game!", "State changed to Game!"}));
    EXPECT_TRUE(prefs->has("saveKey"));
}

}  // namespace
}  // namespace fwtest
