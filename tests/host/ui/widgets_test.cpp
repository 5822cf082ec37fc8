/*
 * Builds small widget trees on a fixture canvas and compares the rectangles and draw items that
 * come out with values worked out by hand. Layout is read back through worldRect or drawnRect,
 * while drawing is read from a DrawList filled by Canvas::collectAll, which separates flat ui
 * items from world-space billboards. The canvas is 1080 by 1920 units with y growing upwards, and
 * the expected centred and top-anchored positions follow from that.
 */
#include <gtest/gtest.h>

#include "host/ui/slider.h"
#include "host/ui/text.h"
#include "host/ui/ui_fixture.h"
#include "host/ui/vertical_layout_group.h"

namespace {

using host::Vec2;
using host::render::DrawList;
using host::render::FillKind;
using host::ui::Image;

std::shared_ptr<host::ui::Sprite> spriteOf(int w, int h) {
    auto img = std::make_shared<host::render::Image>();
    img->width = w;
    img->height = h;
    auto s = std::make_shared<host::ui::Sprite>();
    s->image = img;
    return s;
}

TEST(Slider, ValueIsClampedAndTheFillCoversItsFraction) {
    uitest::UiFixture f;
    // Anchored at the middle of a canvas 1080 wide, the 400-wide track runs from x = 540 - 200 =
    // 340 to 740.
    auto* track = f.element("Track", f.canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40});
    auto* fill = f.element("Fill", track, {0, 0}, {1, 1}, {}, {});
    auto* slider = track->gameObject().addComponent<host::ui::Slider>();
    slider->fillRect = fill;
    struct Case {
        float set, value, fillWidth;
    };
    // Values outside 0 to 1 must come back clamped, and the fill must follow the clamped number:
    // 0.3 gives 0.3 * 400 = 120, while 2 gives 400 and not 800.
    for (Case c : {Case{0.3f, 0.3f, 120}, {0, 0, 0}, {1, 1, 400}, {-0.5f, 0, 0}, {2, 1, 400}}) {
        slider->setValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.value) << c.set;
        EXPECT_NEAR(fill->worldRect().width(), c.fillWidth, 1e-3) << c.set;
        EXPECT_NEAR(fill->worldRect().min.x, 340, 1e-3);
    }
}

TEST(Image, FillAmountReachesTheDrawItemClampedToZeroToOne) {
    uitest::UiFixture f;
    auto* img = f.box("Timer", f.canvas, {0, 0}, {100, 100});
    struct Case {
        host::ui::ImageType type;
        host::ui::FillMethod method;
        float amount;
        FillKind kind;
        float drawn;
    };
    using host::ui::FillMethod;
    using host::ui::ImageType;
    // Filled images clamp their amount, so 1.5 is drawn as 1 and -0.2 as 0. The last case sets a
    // method and 0.3 on a Simple image, where both must be ignored and the item reports Simple
    // with a full amount of 1.
    for (Case c : {Case{ImageType::Filled, FillMethod::Radial360, 0.4f, FillKind::Radial360, 0.4f},
                   {ImageType::Filled, FillMethod::Horizontal, 1.5f, FillKind::Horizontal, 1},
                   {ImageType::Filled, FillMethod::Vertical, -0.2f, FillKind::Vertical, 0},
                   {ImageType::Simple, FillMethod::Vertical, 0.3f, FillKind::Simple, 1}}) {
        img->type = c.type;
        img->fillMethod = c.method;
        img->fillAmount = c.amount;
        DrawList list;
        host::ui::Canvas::collectAll(f.engine, list);
        ASSERT_EQ(list.ui.size(), 1u);
        EXPECT_EQ(list.ui[0].fill, c.kind);
        EXPECT_FLOAT_EQ(list.ui[0].fillAmount, c.drawn);
    }
}

TEST(Image, PreserveAspectFitsTheSpriteInsideItsRect) {
    uitest::UiFixture f;
    auto* img = f.box("Icon", f.canvas, {0, 0}, {300, 300});
    // A 200 by 100 sprite in a 300 square scales by 300 / 200 = 1.5 to 300 by 150. The centred
    // pivot splits the remaining 150 of height into 75 below and 75 above.
    img->sprite = spriteOf(200, 100);
    img->preserveAspect = true;
    auto r = img->drawnRect({{0, 0}, {300, 300}}, {0.5f, 0.5f});
    EXPECT_EQ(r.min, (Vec2{0, 75}));
    EXPECT_EQ(r.max, (Vec2{300, 225}));
    // The tall sprite is limited by height instead: 300 / 100 = 3 gives 150 by 300, leaving 75 on
    // the left and right.
    img->sprite = spriteOf(50, 100);
    r = img->drawnRect({{0, 0}, {300, 300}}, {0.5f, 0.5f});
    EXPECT_EQ(r.min, (Vec2{75, 0}));
    EXPECT_EQ(r.max, (Vec2{225, 300}));
    img->preserveAspect = false;
    r = img->drawnRect({{0, 0}, {300, 300}}, {0.5f, 0.5f});
    EXPECT_EQ(r.max, (Vec2{300, 300}));
}

TEST(Canvas, CollectListsVisibleElementsBackToFront) {
    // The screen is half the canvas size each way, yet the collected list keeps canvas units, 1080
    // by 1920.
    uitest::UiFixture f(540, 960);
    auto* panel = f.box("Panel", f.canvas, {0, 0}, {1080, 200});
    panel->color = {0, 0, 0, 0.5f};
    auto* text = f.element("Time", panel, {0, 0}, {1, 1}, {}, {})
                     ->gameObject()
                     .addComponent<host::ui::Text>();
    text->text = "0:42";
    // Neither this inactive box nor the clear one after it may yield an item, which leaves the
    // panel, its text and the popup.
    f.box("Hidden", f.canvas, {0, 0}, {10, 10})->gameObject().setActive(false);
    f.box("Clear", f.canvas, {0, 0}, {10, 10})->color = host::Color::clear();
    auto* top = f.makeCanvas("Top", 3);
    f.box("Popup", top, {100, 100}, {200, 200});

    DrawList list;
    host::ui::Canvas::collectAll(f.engine, list);
    EXPECT_EQ(list.canvasSize, (Vec2{1080, 1920}));
    ASSERT_EQ(list.ui.size(), 3u);
    EXPECT_EQ(list.ui[0].kind, host::render::UiItem::Kind::Image);
    EXPECT_EQ(list.ui[1].text, "0:42");
    EXPECT_EQ(list.ui[1].max, (Vec2{1080, 200}));
    EXPECT_EQ(list.ui[2].min, (Vec2{100, 100}));
}

// The collect walks the tree once, handing each parent's placement down; every item must
// still be what the element gives on its own: its rectangle, the rotations of its chain of
// rectangles (which an object without one breaks) and its text scale.
TEST(Canvas, CollectedItemsAreWhatEachElementGivesOnItsOwn) {
    uitest::UiFixture f(540, 960);
    // Offsets, uneven scales and different angles are used all through the tree, so that a step
    // left out of the walk changes a number.
    auto* panel = f.element("Panel", f.canvas, {0.1f, 0.1f}, {0.9f, 0.9f}, {5, -7}, {-20, -30});
    panel->gameObject().addComponent<Image>();
    panel->transform().setLocalScale({2, 0.5f, 1});
    panel->transform().setLocalEulerAngles({0, 0, 30});
    // This object has no rectangle, so the rotation chain restarts below it: Inner reports its own
    // 40 degrees, not 30 + 15 + 40.
    auto* loose = f.engine.scene().createObject("Loose", &panel->transform());
    loose->transform().setLocalEulerAngles({0, 0, 15});
    auto* inner = f.box("Inner", &loose->transform(), {10, 20}, {60, 90});
    inner->transform().setLocalEulerAngles({0, 0, 40});
    auto* label = f.element("Label", panel, {0, 0}, {1, 1}, {3, 4}, {-6, -8});
    label->transform().setLocalEulerAngles({0, 0, 350});
    label->transform().setLocalScale({0.5f, 0.25f, 1});
    auto* text = label->gameObject().addComponent<host::ui::Text>();
    text->text = "Boo";
    auto* nested = f.element("Nested", panel, {0.5f, 0}, {0.5f, 1}, {11, 0}, {40, -3});
    // A canvas inside another one must neither cut off its subtree nor make it appear twice; Deep
    // has to be listed once, after Label.
    nested->gameObject().addComponent<host::ui::Canvas>();
    nested->transform().setLocalEulerAngles({0, 0, 200});
    auto* deep = f.box("Deep", nested, {1, 2}, {3, 5});
    deep->transform().setLocalScale({3, 3, 1});

    DrawList list;
    host::ui::Canvas::collectAll(f.engine, list);
    const std::vector<host::ui::RectTransform*> drawn{panel, inner->rectTransform(), label,
                                                      deep->rectTransform()};
    ASSERT_EQ(list.ui.size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(drawn[i]->gameObject().name());
        const host::ui::Rect r = drawn[i]->worldRect();
        // Exactly, not within the vectors' tolerance.
        EXPECT_EQ(list.ui[i].min.x, r.min.x);
        EXPECT_EQ(list.ui[i].min.y, r.min.y);
        EXPECT_EQ(list.ui[i].max.x, r.max.x);
        EXPECT_EQ(list.ui[i].max.y, r.max.y);
        EXPECT_EQ(list.ui[i].rotationDeg, drawn[i]->worldRotationDeg());
    }
    EXPECT_EQ(list.ui[1].rotationDeg, inner->rectTransform()->ownRotationDeg());
    // Label adds its angle to its panel's and wraps at a full turn: 30 + 350 = 380, which is 20.
    EXPECT_FLOAT_EQ(list.ui[2].rotationDeg, 20);
    EXPECT_EQ(list.ui[2].fontSize, text->fontSize * label->frame().scale.y);
}

TEST(Canvas, WorldSpaceImagesBecomeQuadsAtTheirWorldPosition) {
    uitest::UiFixture f;
    auto* mob = f.engine.scene().createObject("Mob");
    mob->transform().setPosition({3, 0, 4});
    auto* world = f.engine.scene().createObject("IconCanvas", &mob->transform());
    world->transform().setLocalScale({0.01f, 0.01f, 0.01f});
    world->addComponent<host::ui::RectTransform>();
    world->addComponent<host::ui::Canvas>()->renderMode = host::ui::RenderMode::WorldSpace;
    auto* icon = f.element("Emotion", world->getComponent<host::ui::RectTransform>(), {0.5f, 0.5f},
                           {0.5f, 0.5f}, {}, {100, 50});
    // 200 units up at a scale of 0.01 is 2 in the world, which added to the mob at (3, 0, 4) gives
    // (3, 2, 4). The 100 by 50 size shrinks the same way to 1 by 0.5.
    icon->transform().setLocalPosition({0, 200, 0});
    icon->gameObject().addComponent<Image>();

    DrawList list;
    host::ui::Canvas::collectAll(f.engine, list);
    EXPECT_TRUE(list.ui.empty());
    ASSERT_EQ(list.billboards.size(), 1u);
    EXPECT_EQ(list.billboards[0].position, (host::Vec3{3, 2, 4}));
    EXPECT_NEAR(list.billboards[0].size.x, 1.0f, 1e-4);
    EXPECT_NEAR(list.billboards[0].size.y, 0.5f, 1e-4);
}

// A column of three faces hung from the canvas's top left corner. The row spans x 0 to 200 and y
// 1420 to 1920, and its padding leaves a content area 190 wide and 480 high. Members are
// initialised in declaration order, so row must stay before group, whose initialiser uses it.
struct Faces : uitest::UiFixture {
    host::ui::RectTransform* row = element("Faces", canvas, {0, 1}, {0, 1}, {0, 0}, {200, 500});
    host::ui::VerticalLayoutGroup* group =
        row->gameObject().addComponent<host::ui::VerticalLayoutGroup>();
    std::vector<host::ui::RectTransform*> faces;
    Faces() {
        row->pivot = {0, 1};
        group->spacing = 10;
        group->padding = {5, 5, 20, 0};
        for (int i = 0; i < 3; ++i) {
            // Placed anywhere: the group decides.
            faces.push_back(
                element("Face", row, {0.5f, 0.5f}, {0.5f, 0.5f}, {float(i) * 77, 3}, {80, 100}));
            faces.back()->gameObject().addComponent<Image>();
        }
    }
    float topOf(int i) { return faces[i]->worldRect().max.y; }
};

TEST(VerticalLayoutGroup, StacksActiveChildrenFromTheTop) {
    Faces f;
    f.frame();
    // The row's top is the canvas top (1920); padding 20, faces 100 high, 10 apart.
    EXPECT_FLOAT_EQ(f.topOf(0), 1900);
    EXPECT_FLOAT_EQ(f.topOf(1), 1790);
    EXPECT_FLOAT_EQ(f.topOf(2), 1680);
    for (auto* face : f.faces) {
        EXPECT_FLOAT_EQ(face->worldRect().min.x, 60);  // centred in 5 + 190 + 5
        EXPECT_FLOAT_EQ(face->worldRect().height(), 100);
    }
    // An inactive child gives up its slot as well as its gap, so the third face moves up from 1680
    // to where the second was.
    f.faces[1]->gameObject().setActive(false);
    f.frame();
    EXPECT_FLOAT_EQ(f.topOf(2), 1790);
}

TEST(VerticalLayoutGroup, ControlledChildrenShareTheContentArea) {
    Faces f;
    f.group->childControlWidth = true;
    f.group->childControlHeight = true;
    f.group->childAlignment = host::ui::ChildAlignment::UpperLeft;
    f.group->apply();
    // 480 high less two gaps, in three.
    for (auto* face : f.faces) {
        // Each face gets (480 - 2 * 10) / 3, about 153.3, and its own 80 by 100 size is
        // overridden.
        EXPECT_NEAR(face->worldRect().height(), 460.0f / 3, 1e-3);
        EXPECT_FLOAT_EQ(face->worldRect().width(), 190);
        EXPECT_FLOAT_EQ(face->worldRect().min.x, 5);
    }
    // With no bottom padding, the last face must end at the row's lower edge, 1920 - 500 = 1420.
    EXPECT_NEAR(f.faces[2]->worldRect().min.y, 1420, 1e-3);
}

}  // namespace
