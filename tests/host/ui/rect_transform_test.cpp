/*
 * Checks the rectangle arithmetic by building elements on the fixture's canvas and comparing their
 * world rectangles with numbers worked out by hand. Results are in canvas units with y up. The
 * parameterised test repeats one layout in two window shapes; the others use a single window to
 * cover pixel conversion, edge offsets and scale.
 */
#include <gtest/gtest.h>

#include "host/ui/ui_fixture.h"

namespace {

using host::Vec2;
using host::ui::Rect;

void expectRect(Rect r, Vec2 min, Vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3);
    EXPECT_NEAR(r.min.y, min.y, 1e-3);
    EXPECT_NEAR(r.max.x, max.x, 1e-3);
    EXPECT_NEAR(r.max.y, max.y, 1e-3);
}

struct WindowCase {
    int w, h;
    Vec2 canvasSize;
    Vec2 cornerMin, cornerMax;    // a 200 x 100 box 20 / 30 in from the top-right corner
    Vec2 stretchMin, stretchMax;  // full canvas less offsets (10, 20) and (-10, -20)
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.w << " x " << c.h << " window: canvas " << c.canvasSize;
}

class CanvasScaling : public testing::TestWithParam<WindowCase> {};

TEST_P(CanvasScaling, AnchoredAndStretchedRectsFollowTheWindowShape) {
    const WindowCase& c = GetParam();
    uitest::UiFixture f(c.w, c.h);
    // In the landscape window the width ratio is 1920 / 1080 = 1.78 and the height ratio 1080 /
    // 1920 = 0.56. Their half-and-half blend is the geometric mean, 1, so the canvas equals the
    // window; a plain average of 1.17 would not.
    EXPECT_NEAR(f.canvas->size().x, c.canvasSize.x, 1e-2);
    EXPECT_NEAR(f.canvas->size().y, c.canvasSize.y, 1e-2);

    auto* corner = f.element("Corner", f.canvas, {1, 1}, {1, 1}, {-20, -30}, {200, 100});
    // With the pivot in the top-right corner, the position places that corner: 1080 - 20 = 1060
    // and 1920 - 30 = 1890 in the portrait case.
    corner->pivot = {1, 1};
    expectRect(corner->worldRect(), c.cornerMin, c.cornerMax);

    auto* stretch = f.element("Stretch", f.canvas, {0, 0}, {1, 1}, {}, {});
    stretch->setOffsetMin({10, 20});
    stretch->setOffsetMax({-10, -20});
    expectRect(stretch->worldRect(), c.stretchMin, c.stretchMax);
}

INSTANTIATE_TEST_SUITE_P(
    TwoWindows, CanvasScaling,
    testing::Values(
        // Portrait at half the reference: the canvas keeps its reference size.
        WindowCase{540, 960, {1080, 1920}, {860, 1790}, {1060, 1890}, {10, 20}, {1070, 1900}},
        // Landscape: width and height matched half and half, the canvas takes the window's shape.
        WindowCase{1920, 1080, {1920, 1080}, {1700, 950}, {1900, 1050}, {10, 20}, {1910, 1060}}));

TEST(RectTransform, WindowPixelsMapToCanvasUnitsWithYUp) {
    uitest::UiFixture f(540, 960);
    // Window y runs down from the top, so pixel 0 is canvas y 1920. The scale is 0.5, so pixel
    // (270, 480) is (540, 1920 - 960).
    Vec2 topLeft = f.canvas->screenToCanvas({0, 0});
    Vec2 centre = f.canvas->screenToCanvas({270, 480});
    EXPECT_EQ(topLeft, (Vec2{0, 1920}));
    EXPECT_EQ(centre, (Vec2{540, 960}));
}

TEST(RectTransform, SettingOneEdgePairKeepsTheOther) {
    uitest::UiFixture f;
    auto* rt = f.element("Box", f.canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    // An off-centre pivot means a size change alone would shift both edges, so the setter also has
    // to correct the position.
    rt->pivot = {0.25f, 0.75f};
    Rect before = rt->worldRect();
    rt->setOffsetMin(rt->offsetMin() - Vec2{50, 10});
    Rect after = rt->worldRect();
    expectRect(after, before.min - Vec2{50, 10}, before.max);
    rt->setOffsetMax(rt->offsetMax() + Vec2{5, 5});
    expectRect(rt->worldRect(), after.min, after.max + Vec2{5, 5});
    // Both anchors are at the canvas centre, (540, 960), and offsets are measured from there.
    EXPECT_EQ(rt->offsetMin(), (rt->worldRect().min - Vec2{540, 960}));
}

TEST(RectTransform, TrackSplitByOffsetsCoversTheGreenFraction) {
    // The timing slider's track: the red part from the left end to g of the width.
    uitest::UiFixture f;
    auto* track = f.element("Track", f.canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 40});
    // The track's rect is centred on its pivot, so x is half the width, 300. Red's right edge
    // moves by 2 * (75 - 300) = -450, from 840 to 390, and green's left edge by 150, from 240 to
    // 390, so they meet.
    float g = 0.25f, x = track->rect().max.x;
    auto* red = f.element("Red", track, {0, 0}, {1, 1}, {}, {});
    red->setOffsetMin({0, 0});
    red->setOffsetMax({2 * (g * x - x), 0});
    auto* green = f.element("Green", track, {0, 0}, {1, 1}, {}, {});
    green->setOffsetMin({2 * g * x, 0});
    green->setOffsetMax({0, 0});
    expectRect(red->worldRect(), {240, 940}, {390, 980});
    expectRect(green->worldRect(), {390, 940}, {840, 980});
}

TEST(RectTransform, ScaleAppliesAboutThePivotAndToChildren) {
    uitest::UiFixture f;
    auto* parent = f.element("Panel", f.canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    auto* child = f.element("Dot", parent, {1, 1}, {1, 1}, {0, 0}, {20, 20});
    parent->transform().setLocalScale({2, 2, 1});
    expectRect(parent->worldRect(), {340, 760}, {740, 1160});
    // The dot's centre stays on the panel's scaled corner (740, 1160), and its size doubles to 40.
    expectRect(child->worldRect(), {720, 1140}, {760, 1180});
}

}  // namespace
