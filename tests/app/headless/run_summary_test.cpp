/*
 * Emits hand-made "state" events on an engine's trace and checks that both reports take the final
 * state from the last change that was allowed. A refused change must leave the earlier answer
 * standing.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "app/autoplay/demo_report.h"
#include "app/headless/run_summary.h"
#include "host/core/engine.h"

namespace {

nlohmann::json change(const char* from, const char* to, bool allowed) {
    return {{"from", from}, {"to", to}, {"allowed", allowed}};
}

TEST(RunSummary, TheFinalStateIsWhereTheLastChangeLeftTheGame) {
    host::Engine engine;
    app::RunSummary summary(engine);
    // Before any change there is no state to name, so the figure is null.
    EXPECT_EQ(summary.figures()["state"], nullptr);
    engine.trace().emit("state", change("Loading", "Game", true));
    EXPECT_EQ(summary.figures()["state"], "Game");
    // Refused: the game stays in (re-enters) the state it was in.
    engine.trace().emit("state", change("Game", "Tutorial", false));
    EXPECT_EQ(summary.figures()["state"], "Game");
}

TEST(DemoReport, TheFinalStateCountsOnlyChangesCarriedOut) {
    host::Engine engine;
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    {
        // The report lives in its own block so that it is destroyed before the stream it was given
        // is closed.
        app::DemoReport report(engine, out);
        engine.trace().emit("state", change("TapToStart", "Game", true));
        engine.trace().emit("state", change("Game", "Game", false));
        engine.trace().emit("state", change("Game", "Tutorial", false));
        EXPECT_EQ(report.lastState(), "Game");
    }
    std::fclose(out);
}

}  // namespace
