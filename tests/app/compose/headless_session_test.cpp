#include <gtest/gtest.h>

#include "app/compose/headless_session.h"
#include "host/core/engine.h"
#include "host/core/log.h"

namespace {

// The program shuts the engine down once, after the run, as it does after a window's run.
TEST(HeadlessSession, LeavesTheShutdownToItsCaller) {
    host::log::Capture quiet;
    host::Engine engine;
    int unloads = 0;
    engine.addHook(host::FramePhase::SceneUnloading, [&] { ++unloads; });
    engine.setSceneList({[](host::Scene& s) { s.createObject("Thing"); }});
    app::RunOptions options;
    options.frames = 3;
    EXPECT_EQ(app::runHeadlessSession(engine, options).frames, 3);
    const int afterRun = unloads;
    EXPECT_NE(engine.scene().find("Thing"), nullptr);
    engine.shutdown();
    EXPECT_EQ(unloads, afterRun + 1);
    EXPECT_EQ(engine.scene().find("Thing"), nullptr);
}

}  // namespace
