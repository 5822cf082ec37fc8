/*
 * Checks how a canvas of fixed size is fitted into a window: one scale for both axes, spare room
 * split evenly, and points carried back and forth.
 */
#include "app/frontend/canvas_mapping.h"

#include <gtest/gtest.h>

namespace app::frontend {
namespace {

TEST(CanvasMapping, SameAspectFillsTheWindow) {
    auto m = CanvasMapping::fit({1080, 1920}, {540, 960});
    EXPECT_FLOAT_EQ(m.scale, 0.5f);
    EXPECT_EQ(m.offset, (host::Vec2{0, 0}));
}

TEST(CanvasMapping, WiderWindowCentresTheCanvasWithBarsLeftAndRight) {
    auto m = CanvasMapping::fit({1080, 1920}, {1920, 960});
    // The tighter axis sets the scale: 960 / 1920 = 0.5 wins over 1920 / 1080, so the canvas is
    // 540 wide and leaves 690 on each side.
    EXPECT_FLOAT_EQ(m.scale, 0.5f);
    EXPECT_EQ(m.offset, (host::Vec2{(1920 - 540) / 2.0f, 0}));
}

TEST(CanvasMapping, PointerAtTheWindowsTopLeftIsTheCanvasTopLeft) {
    auto m = CanvasMapping::fit({1080, 1920}, {540, 960});
    EXPECT_EQ(m.windowToCanvas({0, 0}), (host::Vec2{0, 1920}));
    EXPECT_EQ(m.windowToCanvas({540, 960}), (host::Vec2{1080, 0}));
}

TEST(CanvasMapping, WindowToCanvasUndoesCanvasToWindow) {
    auto m = CanvasMapping::fit({1080, 1920}, {1000, 700});
    host::Vec2 canvas{300, 1500};
    // This result counts y up from the window's bottom, while windowToCanvas takes y down from the
    // top, hence 700 - y.
    host::Vec2 bottomUp = m.canvasToWindow(canvas);
    EXPECT_EQ(m.windowToCanvas({bottomUp.x, 700 - bottomUp.y}), canvas);
}

TEST(CanvasMapping, EmptySizesGiveAnIdentityInsteadOfDividingByZero) {
    auto m = CanvasMapping::fit({0, 0}, {540, 960});
    EXPECT_FLOAT_EQ(m.scale, 1);
}

}  // namespace
}  // namespace app::frontend
