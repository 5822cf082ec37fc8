#include <gtest/gtest.h>

#include "host/ui/landscape_layout.h"
#include "host/ui/ui_fixture.h"

namespace {

// A window turned to landscape puts an element where its landscape placement says, at its
// landscape scale; turned back, the element is where and as large as it was designed.
TEST(LandscapeLayout, FollowsTheCanvasShapeAndComesBackWhenItTurnsAgain) {
    uitest::UiFixture f(1080, 1920);
    host::ui::RectTransform* button =
        f.element("Button", f.canvas, {0.5f, 0}, {0.5f, 0}, {0, 235}, {300, 300});
    auto* landscape = button->gameObject().addComponent<host::ui::LandscapeLayout>();
    landscape->anchorMin = landscape->anchorMax = {1, 0};
    landscape->anchoredPosition = {-250, 225};
    landscape->sizeDelta = {200, 200};
    landscape->scale = {0.5f, 0.5f};

    f.frame();
    EXPECT_EQ(button->anchorMin, (host::Vec2{0.5f, 0}));
    EXPECT_EQ(button->anchoredPosition, (host::Vec2{0, 235}));

    f.engine.setScreenSize(1920, 1080);
    f.frame();
    EXPECT_EQ(button->anchorMin, (host::Vec2{1, 0}));
    EXPECT_EQ(button->anchorMax, (host::Vec2{1, 0}));
    EXPECT_EQ(button->anchoredPosition, (host::Vec2{-250, 225}));
    EXPECT_EQ(button->sizeDelta, (host::Vec2{200, 200}));
    EXPECT_EQ(button->transform().localScale(), (host::Vec3{0.5f, 0.5f, 1}));
    const host::ui::Rect r = button->worldRect();
    EXPECT_NEAR(r.max.x, f.canvas->size().x - 200, 1e-3f) << "inside the right edge";

    f.engine.setScreenSize(1080, 1920);
    f.frame();
    EXPECT_EQ(button->anchorMin, (host::Vec2{0.5f, 0}));
    EXPECT_EQ(button->anchoredPosition, (host::Vec2{0, 235}));
    EXPECT_EQ(button->sizeDelta, (host::Vec2{300, 300}));
    EXPECT_EQ(button->transform().localScale(), (host::Vec3{1, 1, 1}));
}

}  // namespace
