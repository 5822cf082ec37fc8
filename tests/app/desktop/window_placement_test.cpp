/*
 * Checks where a window is put on a monitor, given the size wanted, the usable area and the frame
 * around the window. Each table row is placed once and compared with an exact rectangle, which
 * describes the window without its frame. The frame's top and left edges are then checked on their
 * own against the usable area.
 */
#include "app/desktop/window_placement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace app::frontend {

// Stands outside the unnamed namespace because gtest finds it by argument-dependent lookup, which
// does not look in there.
void PrintTo(const ScreenRect& r, std::ostream* os) {
    *os << r.w << "x" << r.h << " at (" << r.x << ", " << r.y << ")";
}

namespace {

struct PlacementCase {
    const char* name;
    WindowSize wanted;
    ScreenRect usable;
    WindowFrame frame;
    // False keeps the wanted size even when it is larger than the usable area.
    bool shrink;
    ScreenRect expected;
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacement, KeepsTheWindowAndItsFrameOnTheScreen) {
    const PlacementCase& c = GetParam();
    ScreenRect r = placeWindow(c.wanted, c.usable, c.frame, c.shrink);
    EXPECT_EQ(r, c.expected);
    // The right and bottom edges go unchecked here, because a window of exact size may run past
    // them.
    EXPECT_GE(r.y - c.frame.top, c.usable.y);
    EXPECT_GE(r.x - c.frame.left, c.usable.x);
}

// Sizes and centring round down. Below the panel, 736 - 20 - 5 leaves a height of 711, 711 * 9 /
// 16 gives a width of 399, (1366 - 399) / 2 puts it 483 across, and 32 + 20 puts it 52 down.
INSTANTIATE_TEST_SUITE_P(
    Screens, WindowPlacement,
    testing::Values(
        // 960 points high on a 768 one: shrunk, still portrait 9:16, title bar on screen.
        PlacementCase{"LaptopScreenShrinksKeepingPortrait",
                      {540, 960},
                      {0, 0, 1366, 768},
                      kGuessedFrame,
                      true,
                      {478, 40, 409, 728}},
        // A panel at the top moves the usable area down.
        PlacementCase{"BelowATopPanel",
                      {540, 960},
                      {0, 32, 1366, 736},
                      {20, 1, 5, 1},
                      true,
                      {483, 52, 399, 711}},
        PlacementCase{"FitsAsItIsAndIsCentred",
                      {540, 960},
                      {0, 0, 1920, 1080},
                      kGuessedFrame,
                      true,
                      {690, 80, 540, 960}},
        // A second monitor to the right of the first.
        PlacementCase{"OnASecondMonitor",
                      {540, 960},
                      {1920, 0, 1280, 1024},
                      {20, 1, 5, 1},
                      true,
                      {2290, 39, 540, 960}},
        // --window asks for an exact size: kept, but it starts on the screen.
        PlacementCase{"ExactSizeIsKeptButStartsOnScreen",
                      {1080, 1920},
                      {0, 0, 1366, 768},
                      kGuessedFrame,
                      false,
                      {143, 40, 1080, 1920}},
        PlacementCase{"LandscapeWishShrinksToo",
                      {1920, 1080},
                      {0, 0, 1366, 768},
                      kGuessedFrame,
                      true,
                      {36, 40, 1294, 728}}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

}  // namespace
}  // namespace app::frontend
