#include "app/compose/window_input.h"

#include <gtest/gtest.h>

#include "host/core/engine.h"
#include "host/input/input.h"
#include "host/render/render_model.h"
#include "support/trace_recorder.h"

namespace app {
namespace {

using frontend::InputEvent;
using frontend::InputEventType;

InputEvent pointer(InputEventType type, int id, float x = 10, float y = 20) {
    InputEvent e;
    e.type = type;
    e.pointerId = id;
    e.canvas = {x, y};
    return e;
}

// What reached the game: "press 100", "drag 101", ...
std::vector<std::string> seen(const testing_support::TraceRecorder& inputs) {
    std::vector<std::string> out;
    for (const auto& e : inputs.events)
        out.push_back(e["action"].get<std::string>() + " " +
                      std::to_string(e["pointer"].get<int>()));
    return out;
}

TEST(WindowInput, EachFingerDragsUntilItIsLiftedWhateverTheOthersDo) {
    host::Engine engine;
    testing_support::TraceRecorder inputs(engine, "input");
    WindowInput input(engine);
    using T = InputEventType;
    input.handle(pointer(T::PointerMove, 0));    // a mouse hovering: nothing
    input.handle(pointer(T::PointerDown, 100));  // the thumb on the joystick
    input.handle(pointer(T::PointerDown, 101));  // a second finger taps a button
    input.handle(pointer(T::PointerUp, 101));
    input.handle(pointer(T::PointerMove, 100));  // the thumb goes on steering
    input.handle(pointer(T::PointerMove, 101));  // a lifted finger does not drag
    input.handle(pointer(T::PointerUp, 100));
    input.handle(pointer(T::PointerMove, 100));
    EXPECT_EQ(seen(inputs), (std::vector<std::string>{"press 100", "press 101", "release 101",
                                                      "drag 100", "release 100"}));
}

TEST(WindowInput, HidingTheGameLetsGoOfEveryPointer) {
    host::Engine engine;
    testing_support::TraceRecorder inputs(engine, "input");
    WindowInput input(engine);
    input.handle(pointer(InputEventType::PointerDown, 100));
    InputEvent hide;
    hide.type = InputEventType::Minimized;
    input.handle(hide);
    input.handle(pointer(InputEventType::PointerMove, 100));
    ASSERT_EQ(inputs.events.size(), 2u);
    EXPECT_EQ(inputs.events[1]["action"], "minimise");
}

// A screen of another shape than the reference canvas (a phone, a resized window): the
// interface's canvas takes the screen's shape, and a touch lands where it was on the screen.
TEST(WindowInput, PutsATouchBackOnTheScreenThroughTheInterfacesOwnCanvas) {
    host::Engine engine;
    engine.setScreenSize(780, 1688);
    auto& input = engine.services().emplace<host::input::Input>();
    auto& model = engine.services().emplace<host::render::RenderModel>(engine);
    model.drawList().canvasSize = {1080, 1080.0f * 1688 / 780};  // as the canvas lays it out
    WindowInput window(engine);
    // A button's centre a third of the way down the screen, in that canvas's units.
    window.handle(
        pointer(InputEventType::PointerDown, 100, 540, model.drawList().canvasSize.y * 2 / 3));
    ASSERT_EQ(input.pointerEvents().size(), 1u);
    EXPECT_NEAR(input.pointerEvents()[0].position.x, 390, 0.5);
    EXPECT_NEAR(input.pointerEvents()[0].position.y, 1688.0 / 3, 0.5);
}

}  // namespace
}  // namespace app
