// The time scale as the product of named holds: writers with different reasons to stop the
// game do not undo one another, and a hold whose owner died goes at the next frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/engine.h"

namespace {

constexpr float kFrame = 1.0f / 60;

TEST(TimeScaleHolds, TheScaleIsTheProductOfTheHoldsAndLiftingOneKeepsTheOthers) {
    host::TimeScaleHolds holds;
    // With no holds the product is empty, which makes the scale 1.
    EXPECT_FLOAT_EQ(holds.scale(), 1);
    holds.hold("slow", 0.5f);
    holds.hold("pause", 0);
    EXPECT_FLOAT_EQ(holds.scale(), 0);
    EXPECT_TRUE(holds.release("pause"));
    // The scale is worked out from the holds that remain. Dividing the old product by the lifted
    // factor could not bring 0.5 back from 0.
    EXPECT_FLOAT_EQ(holds.scale(), 0.5f);
    holds.hold("slow", 0.25f);  // replaces, does not stack
    EXPECT_FLOAT_EQ(holds.scale(), 0.25f);
    holds.hold("negative", -3);
    // A negative factor counts as 0: multiplying by it directly would give 0.25 * -3 = -0.75 and a
    // clock running backwards.
    EXPECT_FLOAT_EQ(holds.scale(), 0);
    EXPECT_FALSE(holds.release("never held"));
    holds.release("negative");
    holds.release("slow");
    EXPECT_TRUE(holds.empty());
    EXPECT_FLOAT_EQ(holds.scale(), 1);
}

TEST(TimeScaleHolds, TheEngineAppliesEachChangeAndTracesIt) {
    host::Engine engine;
    std::vector<std::string> seen;
    engine.trace().listen([&](std::string_view type, const nlohmann::json& f) {
        // The listener gets events of other types too. Each entry joins the hold's name, + or -
        // for taken or lifted, and the first three characters of the scale, so 0.000000 becomes
        // "0.0".
        if (type == "time_scale")
            seen.push_back(f["hold"].get<std::string>() + (f["held"].get<bool>() ? "+" : "-") +
                           std::to_string(f["scale"].get<float>()).substr(0, 3));
    });
    engine.holdTimeScale("pause", 0);
    engine.holdTimeScale("overlay", 0);
    engine.releaseTimeScale("pause");
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0) << "the overlay still holds the game";
    engine.releaseTimeScale("overlay");
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
    // Lifting "pause" is traced even though the resulting scale stays 0.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"pause+0.0", "overlay+0.0", "pause-0.0", "overlay-1.0"}));
}

TEST(TimeScaleHolds, AHoldWhoseOwnerDiedIsDroppedAtTheStartOfTheNextFrame) {
    host::Engine engine;
    host::GameObject* owner = nullptr;
    engine.setSceneList({[&](host::Scene& s) { owner = s.createObject("Owner"); }});
    engine.loadSceneNow(0);
    // The third argument ties the hold to the object's life. The hold below has no owner and lasts
    // until it is released.
    engine.holdTimeScale("owned", 0, owner);
    engine.holdTimeScale("kept", 0.5f);
    engine.step(kFrame);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0);

    engine.loadScene(0);  // the reload destroys the owner
    // The load requested above happens inside this step, and the hold must go within the same
    // step, after its owner is destroyed.
    engine.step(kFrame);
    EXPECT_FALSE(engine.timeScaleHolds().isHeld("owned"));
    EXPECT_TRUE(engine.timeScaleHolds().isHeld("kept"));
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.5f);
    // The delta already uses 0.5 and not 0, so dead holds are dropped before the frame's clocks
    // advance.
    EXPECT_NEAR(engine.time().deltaTime, kFrame * 0.5f, 1e-7) << "already this frame";
}

}  // namespace
