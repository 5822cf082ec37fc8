// The monster's steps: one a stride walked, none standing, paused or jumped.
#include <gtest/gtest.h>

#include "host/audio/audio_service.h"
#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "player/footstep_sounds.h"
#include "support/trace_recorder.h"

namespace {

// The frame length handed to engine.step, in seconds; the walking helper sets its speed by metres
// a frame, not by this.
constexpr float kFrame = 1.0f / 60;

class Footsteps : public ::testing::Test {
protected:
    Footsteps() {
        steps = engine.scene().createObject("Monster")->addComponent<Orvane::FootstepSounds>();
        steps->_stepClip = std::make_shared<host::audio::AudioClip>();
        steps->_stepClip->assetName = "footstep";
        steps->_stride = 1;
        engine.step(kFrame);
    }
    // Walks along x by `each` metres a frame.
    void walk(int frames, float each) {
        for (int i = 0; i < frames; ++i) {
            steps->transform().translate({each, 0, 0});
            engine.step(kFrame);
        }
    }

    // The order of these members matters: audio and sounds are built from engine, so it has to be
    // declared before them, and it is also destroyed after them.
    host::Engine engine;
    host::audio::AudioService& audio = host::audio::AudioService::install(engine);
    testing_support::TraceRecorder sounds{engine, "sound"};
    Orvane::FootstepSounds* steps = nullptr;
};

TEST_F(Footsteps, OneStepAStrideTheFirstHalfAStrideIn) {
    // Three frames make 0.375 m, under half the 1 m stride, so nothing sounds yet. 0.125 is exact
    // in binary, so the fourth frame lands on 0.5 without rounding error.
    walk(3, 0.125f);
    EXPECT_TRUE(sounds.events.empty());
    walk(1, 0.125f);  // 0.5 m
    EXPECT_EQ(sounds.events.size(), 1u);
    // Twenty frames in all: the steps fall at 0.5, 1.5 and 2.5 m.
    walk(16, 0.125f);  // 2.5 m
    ASSERT_EQ(sounds.events.size(), 3u);
    EXPECT_EQ(sounds.events[0].value("object", ""), "/Monster");
}

TEST_F(Footsteps, StandingStillOrBeingPlacedFarAwayIsNoStep) {
    walk(60, 0);
    steps->transform().setPosition({40, 0, 0});  // put at an exit point
    engine.step(kFrame);
    // 0.3 m stays under the first half stride, so a step heard here would have to come from the 40
    // m jump.
    walk(3, 0.1f);
    EXPECT_TRUE(sounds.events.empty());
}

TEST_F(Footsteps, ClimbingIsNoWalk) {
    // 3 m straight up would give three steps if height counted.
    for (int i = 0; i < 30; ++i) {
        steps->transform().translate({0, 0.1f, 0});
        engine.step(kFrame);
    }
    EXPECT_TRUE(sounds.events.empty());
}

}  // namespace
