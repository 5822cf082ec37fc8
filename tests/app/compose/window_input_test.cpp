#include "app/compose/window_input.h"

#include <gtest/gtest.h>

#include "host/core/engine.h"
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

}  // namespace
}  // namespace app
