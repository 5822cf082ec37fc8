#include <gtest/gtest.h>

#include "host/render/draw_list.h"
#include "host/ui/joystick.h"
#include "host/ui/ui_fixture.h"

namespace {

using host::ScreenInsets;
using host::Vec2;
using host::ui::Rect;

// A 1080 x 1920 window at the reference size: one canvas unit a pixel.
struct Screen : uitest::UiFixture {
    host::ui::RectTransform* corner;  // a 170 x 170 button at the top right
    host::ui::RectTransform* bar;     // a 100 high strip along the bottom
    host::ui::RectTransform* veil;    // stretched over its parent, an image

    explicit Screen(ScreenInsets insets) {
        engine.setSafeInsets(insets);
        corner = element("Corner", canvas, {1, 1}, {1, 1}, {-85, -85}, {170, 170});
        bar = element("Bar", canvas, {0, 0}, {1, 0}, {0, 50}, {0, 100});
        auto* panel = element("Panel", canvas, {0, 0}, {1, 1}, {}, {});
        veil = element("Veil", panel, {0, 0}, {1, 1}, {}, {});
        veil->gameObject().addComponent<host::ui::Image>();
        corner->gameObject().addComponent<host::ui::Image>();
        frame();
    }
    // Where the veil is drawn.
    Rect drawnVeil() {
        host::render::DrawList list;
        host::ui::Canvas::collectAll(engine, list);
        for (const auto& item : list.ui)
            if (item.max.x - item.min.x > 500) return {item.min, item.max};
        return {};
    }
};

void expectRect(const Rect& got, Rect want, const char* what) {
    EXPECT_NEAR(got.min.x, want.min.x, 1e-3) << what;
    EXPECT_NEAR(got.min.y, want.min.y, 1e-3) << what;
    EXPECT_NEAR(got.max.x, want.max.x, 1e-3) << what;
    EXPECT_NEAR(got.max.y, want.max.y, 1e-3) << what;
}

TEST(SafeArea, ElementsStayClearOfTheInsetsAndFullScreenImagesStillFillTheScreen) {
    struct Case {
        const char* what;
        ScreenInsets insets;
        Rect corner, bar;
    };
    const Rect whole{{0, 0}, {1080, 1920}};
    for (const Case& c : {
             Case{"none", {}, {{910, 1750}, {1080, 1920}}, {{0, 0}, {1080, 100}}},
             Case{"a notch and a home indicator",
                  {0, 141, 0, 102},
                  {{910, 1609}, {1080, 1779}},
                  {{0, 102}, {1080, 202}}},
             Case{"landscape's sides",
                  {132, 0, 132, 63},
                  {{778, 1750}, {948, 1920}},
                  {{132, 63}, {948, 163}}},
             // Insets that leave no room are not a screen: the whole canvas is used.
             Case{"more than the screen",
                  {600, 0, 600, 0},
                  {{910, 1750}, {1080, 1920}},
                  {{0, 0}, {1080, 100}}},
         }) {
        Screen s(c.insets);
        expectRect(s.corner->worldRect(), c.corner, c.what);
        expectRect(s.bar->worldRect(), c.bar, c.what);
        expectRect(s.drawnVeil(), whole, c.what);
    }
}

TEST(SafeArea, InsetsFollowTheCanvasScale) {
    // A 2160 x 3840 window: two pixels a canvas unit, so a 200 pixel notch is 100 units.
    uitest::UiFixture f(2160, 3840);
    f.engine.setSafeInsets({0, 200, 0, 0});
    expectRect(f.canvas->safeRect(), {{0, 0}, {1080, 1820}}, "scaled");
}

// The joystick's area is the lower half; a press near the bottom edge puts the 300 wide pad
// above the home indicator, and nowhere else than it would be without insets.
TEST(SafeArea, TheJoystickPadStaysClearOfTheInsets) {
    struct Case {
        ScreenInsets insets;
        Vec2 press, pad;
    };
    for (const Case& c :
         {Case{{}, {300, 120}, {300, 120}}, Case{{0, 0, 0, 100}, {300, 120}, {300, 250}},
          Case{{0, 0, 0, 100}, {300, 600}, {300, 600}},
          Case{{90, 0, 0, 0}, {100, 600}, {240, 600}}}) {
        uitest::UiFixture f;
        f.engine.setSafeInsets(c.insets);
        auto* area = f.element("Joystick", f.canvas, {0, 0}, {1, 0.5f}, {}, {});
        area->gameObject().addComponent<host::ui::Image>()->color = {1, 1, 1, 0.01f};
        auto* pad = f.element("Pad", area, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 300});
        auto* knob = f.element("Knob", pad, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
        auto* j = area->gameObject().addComponent<host::ui::Joystick>();
        j->background = pad;
        j->handle = knob;
        f.frame();
        f.press(c.press);
        f.frame();
        ASSERT_TRUE(pad->gameObject().activeSelf());
        const Vec2 at = pad->worldRect().center();
        EXPECT_NEAR(at.x, c.pad.x, 1e-3);
        EXPECT_NEAR(at.y, c.pad.y, 1e-3);
    }
}

}  // namespace
