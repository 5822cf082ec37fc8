/*
 * Checks that the developer keys end play as a win or a loss, and that F6 does nothing when they
 * are switched off. Each test starts play through the fixture, taps one key and reads the current
 * state from Bootstrap.
 */
#include "level/debug_state_keys.h"

#include <gtest/gtest.h>

#include "framework/bootstrap.h"
#include "host/input/input.h"
#include "support/flow_scene.h"

namespace {

using namespace Orvane;

// Play in progress with the developer keys on or off.
class DebugStateKeysTest : public gameplay_test::FlowScene {
public:
    void play(bool enabled) {
        // The switch is registered before the scene is built, so it is in place when
        // DebugStateKeys is created.
        engine.services().emplace<DebugKeys>(DebugKeys{enabled});
        run([this](host::Scene& s) {
            addState(s, EGamestate::Game, {EGamestate::Win, EGamestate::Lose});
            addState(s, EGamestate::Win, {});
            addState(s, EGamestate::Lose, {});
            s.createObject("DebugKeys")->addComponent<DebugStateKeys>();
            addFramework(s, {EGamestate::Game});
        });
        frame();
        ASSERT_EQ(Bootstrap::GetCurrentGamestate(), EGamestate::Game);
    }
    // Down and up between two frames: a tap quicker than a frame.
    void tap(const char* key) {
        input().inputDown(key);
        input().inputUp(key);
        // Both events are already in when this frame runs, so the key is up again by then and a
        // check of held keys alone would miss the tap.
        frame();
    }
    host::input::Input& input() { return engine.services().get<host::input::Input>(); }
};

TEST_F(DebugStateKeysTest, AQuickTapOfF6Wins) {
    play(true);
    tap("F6");
    EXPECT_EQ(Bootstrap::GetCurrentGamestate(), EGamestate::Win);
}

TEST_F(DebugStateKeysTest, AQuickTapOfF7Loses) {
    play(true);
    tap("F7");
    EXPECT_EQ(Bootstrap::GetCurrentGamestate(), EGamestate::Lose);
}

TEST_F(DebugStateKeysTest, TheKeysAreOffWithoutTheSwitch) {
    play(false);
    tap("F6");
    EXPECT_EQ(Bootstrap::GetCurrentGamestate(), EGamestate::Game);
}

}  // namespace
