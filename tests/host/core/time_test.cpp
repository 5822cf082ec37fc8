// Clocks and real-time timers, as a headless run sees them (fixed 1/60 s frames).
#include <gtest/gtest.h>

#include "host/core/engine.h"
#include "probe.h"

namespace {

using host::Engine;
using host::Scene;
using spook_test::addProbe;
using spook_test::Journal;
using spook_test::kFrame;
using spook_test::only;
using spook_test::Probe;

struct Counts {
    int updates = 0, fixed = 0, late = 0;
};

// Runs `frames` frames at time scale `scale` after a first frame at scale 1.
struct ClockCase {
    float scale;
    int frames;
    // Includes the 0.02 s of the first unscaled frame: 60 frames at scale 1 end at 0.02 + 1 =
    // 1.02.
    double levelTime;  // after the run
    int fixedSteps;    // during the scaled frames
};

// GoogleTest finds this function through the argument's namespace and uses it to describe the case
// when a test fails.
void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << "scale " << c.scale << " for " << c.frames << " frames: level time " << c.levelTime
        << ", " << c.fixedSteps << " fixed steps";
}

class ClockTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockTest, TimeScaleScalesTheLevelClockAndFixedStepsWhileFramesGoOn) {
    const ClockCase c = GetParam();
    Engine engine;
    Journal j;
    engine.setSceneList({[&](Scene& s) { addProbe(s, j, "p"); }});
    engine.loadSceneNow(0);
    // Ending exactly on a step boundary leaves no remainder, so the fixed steps counted later
    // belong to the scaled frames alone.
    engine.step(0.02f);  // one unscaled frame of exactly one fixed step
    double unscaledBefore = engine.time().unscaledTime;
    engine.setTimeScale(c.scale);
    // Removes the lines of the unscaled frame, which would otherwise be counted below.
    j.clear();
    for (int i = 0; i < c.frames; ++i) engine.step(kFrame);
    EXPECT_NEAR(engine.time().levelTime, c.levelTime, 1e-5);
    // Fixed steps follow scaled time, whereas update and lateUpdate below run once per frame even
    // when the scale is 0.
    EXPECT_EQ(only(j, "fixedUpdate").size(), std::size_t(c.fixedSteps));
    EXPECT_EQ(only(j, "update").size(), std::size_t(c.frames));
    EXPECT_EQ(only(j, "lateUpdate").size(), std::size_t(c.frames));
    // Measured as a difference, because the unscaled clock already holds the first frame.
    EXPECT_NEAR(engine.time().unscaledTime - unscaledBefore, c.frames * kFrame, 1e-5);
    EXPECT_NEAR(engine.time().deltaTime, kFrame * c.scale, 1e-7);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, kFrame);
}

// For double speed, 30 frames are 0.5 s of real time and 1 s of level time, which is 50 steps of
// 0.02 s. At half speed, 60 frames give 0.5 s and 25 steps. The counts are exact, so rounding must
// not lose the last step.
INSTANTIATE_TEST_SUITE_P(Scales, ClockTest,
                         ::testing::Values(ClockCase{0.0f, 120, 0.02, 0},   // paused
                                           ClockCase{1.0f, 60, 1.02, 50},   // 1 s of 0.02 s steps
                                           ClockCase{0.5f, 60, 0.52, 25},   // half speed
                                           ClockCase{2.0f, 30, 1.02, 50}),  // double speed
                         [](const auto& info) {
                             // Test names may not contain a decimal point, so the scale is written
                             // in tenths: 0.5 becomes "scale5tenths".
                             return "scale" + std::to_string(int(info.param.scale * 10)) + "tenths";
                         });

TEST(Clocks, ASceneLoadRestartsTheLevelClockOnly) {
    Engine engine;
    engine.setSceneList({[](Scene&) {}, [](Scene&) {}});
    engine.loadSceneNow(0);
    for (int i = 0; i < 60; ++i) engine.step(kFrame);
    engine.loadScene(1);
    // The requested load takes place in this step, before the clock advances: level time then
    // reads one frame, not zero and not 61 frames.
    engine.step(kFrame);
    EXPECT_NEAR(engine.time().levelTime, kFrame, 1e-6);
    EXPECT_NEAR(engine.time().unscaledTime, 61 * kFrame, 1e-5);
    EXPECT_EQ(engine.time().frameCount, 61);
}

TEST(Clocks, NegativeTimeScaleIsHeldAtZero) {
    Engine engine;
    engine.setTimeScale(-1);
    EXPECT_EQ(engine.time().timeScale, 0.0f);
}

TEST(Clocks, AStallRunsAtMostTheCatchUpCapOfFixedSteps) {
    Engine engine;
    Journal j;
    engine.setSceneList({[&](Scene& s) { addProbe(s, j, "p"); }});
    engine.loadSceneNow(0);
    engine.step(1.0f);  // 50 steps due
    // One second holds 50 steps of 0.02 s, but the frame stops at the cap from the options.
    EXPECT_EQ(only(j, "fixedUpdate").size(), std::size_t(engine.options().maxFixedStepsPerFrame));
    j.clear();
    engine.step(kFrame);  // the backlog was dropped, not carried
    // A frame of 1/60 s is shorter than one fixed step, so on its own it can complete at most one,
    // using a remainder. More would mean that the backlog had been carried over.
    EXPECT_LE(only(j, "fixedUpdate").size(), 1u);
}

// A timer set for `seconds` fires in frame `frame` of 1/60 s frames (counting from 1).
struct TimerCase {
    double seconds;
    int frame;
};

void PrintTo(const TimerCase& c, std::ostream* os) {
    *os << c.seconds << " s fires in frame " << c.frame;
}

class TimerTest : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerTest, RealTimeTimersFireOnTheExpectedFrameWhatEverTheTimeScale) {
    const TimerCase c = GetParam();
    // Scale 0 is the telling case: a timer on the scaled clock would never fire there.
    for (float scale : {1.0f, 0.0f}) {
        Engine engine;
        engine.setSceneList({[](Scene&) {}});
        engine.loadSceneNow(0);
        engine.setTimeScale(scale);
        int firedAt = 0;
        int frame = 0;
        // The callback captures frame by reference and so records the loop's value at the moment
        // it runs, not the value when it was set.
        engine.deferred().after(c.seconds, [&] { firedAt = frame; });
        // firedAt of 0 means not fired yet, which is why frames count from 1. The limit of 200
        // ends the loop if the timer never fires.
        for (frame = 1; frame <= 200 && !firedAt; ++frame) engine.step(kFrame);
        EXPECT_EQ(firedAt, c.frame) << "scale " << scale;
    }
}

// A timer fires in the first frame whose time reaches its delay. Frame 1 ends at about 0.0167 s
// and frame 2 at 0.0333 s, so 0.02 s means frame 2. A delay that falls exactly on a frame, such as
// 0.5 s on frame 30, must not slip to the next one.
INSTANTIATE_TEST_SUITE_P(Delays, TimerTest,
                         ::testing::Values(TimerCase{0.0, 1}, TimerCase{1.0 / 60, 1},
                                           TimerCase{0.02, 2}, TimerCase{0.5, 30},
                                           TimerCase{1.0, 60}, TimerCase{1.5, 90}),
                         [](const auto& info) {
                             // The index keeps the names unique, since two of the cases share
                             // frame 1.
                             return "frame" + std::to_string(info.param.frame) + "_case" +
                                    std::to_string(info.index);
                         });

TEST(Timers, ExpiredTimersRunInDueOrderAndCancelledOnesNever) {
    Engine engine;
    std::vector<std::string> ran;
    auto& q = engine.deferred();
    // Set first but due last, so the order of setting cannot explain the expected result.
    q.after(0.3, [&] { ran.push_back("c"); });
    q.after(0.1, [&] { ran.push_back("a"); });
    std::uint64_t gone = q.after(0.2, [&] { ran.push_back("cancelled"); });
    q.after(0.1, [&] { ran.push_back("b"); });  // same due time: in the order set
    q.cancel(gone);
    // Thirty frames are 0.5 s, well past the latest due time of 0.3 s.
    for (int i = 0; i < 30; ++i) engine.step(kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
    // Neither the timers that fired nor the cancelled one may stay in the queue.
    EXPECT_EQ(q.timers(), 0u);
}

TEST(Timers, ATimerSetDuringAFrameCountsFromThatFramesRealTime) {
    Engine engine;
    Journal j;
    int fired = 0;
    engine.setSceneList({[&](Scene& s) {
        Probe* p = addProbe(s, j, "p");
        p->on["update"] = [&](Probe& self) {
            // Matches in a single frame, so only one timer is set.
            if (self.engine().time().frameCount == 30)
                self.engine().deferred().after(
                    0.25, [&] { fired = int(engine.time().frameCount); }, &self);
        };
    }});
    engine.loadSceneNow(0);
    for (int i = 0; i < 100; ++i) engine.step(kFrame);
    // Frame 30 is at 0.5 s of real time; adding 0.25 s gives 0.75 s, which is frame 45.
    EXPECT_EQ(fired, 45);
}

TEST(Timers, AWindowsWallClockDrivesThemWhenGiven) {
    Engine engine;
    bool fired = false;
    engine.deferred().after(2.0, [&] { fired = true; });
    // Real time is given as an absolute reading and takes the place of the summed frame lengths.
    engine.setRealTime(1.5);
    engine.step(kFrame);
    EXPECT_FALSE(fired);
    engine.setRealTime(2.0);
    // The clock now equals the due time exactly, which is enough to fire.
    engine.step(kFrame);
    EXPECT_TRUE(fired);
}

}  // namespace
