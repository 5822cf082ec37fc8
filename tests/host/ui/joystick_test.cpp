/*
 * Checks how a joystick turns pointer drags, keys and the gamepad stick into one pair of axes, and
 * when it shows its pad. Each test builds a small area, pad and knob tree, feeds raw input through
 * the fixture, runs a frame so that the input is taken in, and then reads the axes or the pad's
 * state. A new joystick reads no input in its first frame, so the shared fixture spends that frame
 * in its constructor. The last tests build the joystick in the template scene instead, and compare
 * copies of it with ones already in use.
 */
#include <gtest/gtest.h>

#include <utility>

#include "host/ui/joystick.h"
#include "host/ui/ui_fixture.h"

namespace {

using host::Vec2;
using host::ui::Joystick;

// The joystick's area is the lower half of the canvas; its pad is 300 wide (reach 150).
Joystick* buildJoystick(uitest::UiFixture& f, host::Scene& scene, host::Transform* parent) {
    // The caller picks the scene and parent: under the canvas for a joystick used directly, or in
    // the template scene with no parent for one that is only copied.
    auto* area = scene.createObject("Joystick", parent);
    auto* rt = area->addComponent<host::ui::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0.5f};
    rt->sizeDelta = {};
    area->addComponent<host::ui::Image>()->color = {1, 1, 1, 0.01f};
    auto* pad = scene.createObject("Pad", &area->transform());
    auto* padRt = pad->addComponent<host::ui::RectTransform>();
    padRt->sizeDelta = {300, 300};
    pad->addComponent<host::ui::Image>();
    auto* knob = scene.createObject("Knob", &pad->transform());
    auto* knobRt = knob->addComponent<host::ui::RectTransform>();
    knobRt->sizeDelta = {100, 100};
    auto* j = area->addComponent<Joystick>();
    // Both links are set before the caller runs a frame, so the joystick has its pad and knob from
    // its first update.
    j->background = padRt;
    j->handle = knobRt;
    (void)f;
    return j;
}

struct Stick : uitest::UiFixture {
    // Initialised after the base fixture, whose engine and canvas it needs.
    Joystick* joystick = buildJoystick(*this, engine.scene(), &canvas->transform());
    Stick() { frame(); }  // past its first frame
    host::GameObject& pad() { return joystick->background->gameObject(); }
};

TEST(Joystick, AxesFollowTheDragFromWhereThePointerFirstPressed) {
    struct Case {
        Vec2 drag;
        Vec2 axes;
    };
    // One over the square root of two: each axis of a full diagonal push, so that its length is 1.
    const float d = 0.70710678f;
    // The drag is divided by the reach of 150 and its length held to 1. So 75 gives 0.5, 300 gives
    // 2 and is cut to 1, and (300, 300) keeps its direction but shrinks to (0.707, 0.707). A drag
    // of 10 gives about 0.067, under the dead zone, and reads as zero.
    for (Case c : {Case{{0, 0}, {0, 0}},
                   {{75, 0}, {0.5f, 0}},
                   {{0, -150}, {0, -1}},
                   {{300, 0}, {1, 0}},
                   {{300, 300}, {d, d}},
                   {{10, 0}, {0, 0}}}) {  // inside the 0.1 dead zone
        // A new fixture for each case, so no held pointer carries over to the next.
        Stick f;
        Vec2 start{300, 400};
        f.press(start);
        f.move(start + c.drag);
        f.frame();
        EXPECT_NEAR(f.joystick->horizontal(), c.axes.x, 1e-4) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(f.joystick->vertical(), c.axes.y, 1e-4) << c.drag.x << "," << c.drag.y;
        // The small slack allows for float rounding on the diagonal.
        EXPECT_LE(f.joystick->axes().magnitude(), 1.0001f);
    }
}

TEST(Joystick, PadShowsWhereThePointerPressesAndHidesOnRelease) {
    Stick f;
    EXPECT_FALSE(f.pad().activeSelf());
    f.press({300, 400});
    f.move({400, 400});
    f.frame();
    ASSERT_TRUE(f.pad().activeSelf());
    // The pad stays centred on the press while the knob follows. The drag of 100 is within the
    // reach of 150, so the knob is exactly under the pointer.
    EXPECT_EQ(f.joystick->background->worldRect().center(), (Vec2{300, 400}));
    EXPECT_EQ(f.joystick->handle->worldRect().center(), (Vec2{400, 400}));
    f.release({400, 400});
    f.frame();
    EXPECT_FALSE(f.pad().activeSelf());
    EXPECT_EQ(f.joystick->axes(), (Vec2{0, 0}));
}

TEST(Joystick, PressesOutsideItsAreaAreIgnored) {
    Stick f;
    // A height of 1500 is in the canvas's upper half. Had the press counted, the move of 150 would
    // have read as a full push right.
    f.press({300, 1500});
    f.move({450, 1500});
    f.frame();
    EXPECT_FALSE(f.joystick->held());
    EXPECT_FALSE(f.pad().activeSelf());
    EXPECT_EQ(f.joystick->axes(), (Vec2{0, 0}));
}

TEST(Joystick, HidingReleasesTheStickAndAnotherFingerCannotTakeIt) {
    Stick f;
    f.press({300, 400}, 1);
    f.press({600, 400}, 2);  // a second finger does not move the stick
    f.move({900, 400}, 2);
    // The first finger goes up 75 of 150, hence 0.5. Had the second finger's 300 to the right
    // counted, the horizontal axis would not be zero.
    f.move({300, 475}, 1);
    f.frame();
    EXPECT_NEAR(f.joystick->vertical(), 0.5f, 1e-4);
    EXPECT_NEAR(f.joystick->horizontal(), 0, 1e-4);
    f.joystick->gameObject().setActive(false);
    // Read with no frame in between: hiding the object must drop the hold at once, not at the next
    // update.
    EXPECT_EQ(f.joystick->axes(), (Vec2{0, 0}));
    f.joystick->gameObject().setActive(true);
    f.move({300, 550}, 1);  // the old finger no longer drives it
    f.frame();
    EXPECT_EQ(f.joystick->axes(), (Vec2{0, 0}));
}

TEST(Joystick, KeysAndTheGamepadStickDriveTheSameAxes) {
    struct Case {
        std::vector<const char*> keys;
        Vec2 stick;
        Vec2 axes;
    };
    const float d = 0.70710678f;
    // Opposite keys cancel, and two keys at right angles are scaled to length 1 like a diagonal
    // drag, so A with W gives (-0.707, 0.707) and not (-1, 1).
    for (const Case& c : {Case{{"D"}, {}, {1, 0}}, Case{{"A", "W"}, {}, {-d, d}},
                          Case{{"Left"}, {}, {-1, 0}}, Case{{"Up", "Down"}, {}, {0, 0}},
                          Case{{"Gamepad:dpdown"}, {}, {0, -1}}, Case{{}, {0.5f, 0}, {0.5f, 0}},
                          Case{{}, {0.15f, 0}, {0, 0}},  // inside the stick's dead zone
                          Case{{}, {1, 1}, {d, d}}}) {
        Stick f;
        for (const char* k : c.keys) f.input.inputDown(k);
        f.input.setLeftStick(c.stick);
        f.frame();
        EXPECT_NEAR(f.joystick->horizontal(), c.axes.x, 1e-4)
            << (c.keys.empty() ? "stick" : c.keys[0]);
        EXPECT_NEAR(f.joystick->vertical(), c.axes.y, 1e-4)
            << (c.keys.empty() ? "stick" : c.keys[0]);
    }
}

TEST(Joystick, APointerHoldingTheStickOutranksTheKeys) {
    Stick f;
    f.input.inputDown("D");
    f.press({300, 400});
    f.move({300, 250});
    f.frame();
    // D is still down here, yet it adds nothing to the downward drag. After the release it counts
    // again without a new key press.
    EXPECT_EQ(f.joystick->axes(), (Vec2{0, -1}));
    f.release({300, 250});
    f.frame();
    EXPECT_EQ(f.joystick->axes(), (Vec2{1, 0}));
}

// Replaces the joystick from a template during its update, as the movement code does, and reads
// the fresh one in the same frame.
struct Replacer final : host::Component {
    HOST_COMPONENT(Replacer)
    host::GameObject* tmpl = nullptr;
    host::Transform* screen = nullptr;
    host::Ref<Joystick> current;
    bool replace = false;
    std::vector<Vec2> read;
    // The read comes after the swap, so in the frame of a replacement the entry is the new copy's,
    // made moments before in the same update.
    void update() override {
        if (replace) {
            // Cleared first, so one request makes one replacement.
            replace = false;
            scene().destroy(current->gameObject());
            current = scene().instantiate(*tmpl, screen)->getComponent<Joystick>();
        }
        read.push_back(current->axes());
    }
};

TEST(Joystick, AFreshCopyFromTheTemplateReadsNoInputInItsFirstFrame) {
    uitest::UiFixture f;
    Joystick* tmpl = buildJoystick(f, f.engine.templates(), nullptr);
    auto* first = f.engine.scene().instantiate(tmpl->gameObject(), &f.canvas->transform());
    host::Ref<host::GameObject> firstRef = first;
    auto* r = f.engine.scene().createObject("Player")->addComponent<Replacer>();
    r->tmpl = &tmpl->gameObject();
    r->screen = &f.canvas->transform();
    r->current = first->getComponent<Joystick>();
    f.frame();
    f.input.inputDown("D");
    f.frame();
    r->replace = true;
    f.frame();
    f.frame();
    // One entry for each frame: the first copy's first frame, then D held, then the replacement's
    // first frame, which reads zero though D is still down, then D again.
    EXPECT_EQ(r->read, (std::vector<Vec2>{{0, 0}, {1, 0}, {0, 0}, {1, 0}}));
    // The destroyed one is gone, the fresh one takes presses.
    EXPECT_FALSE(firstRef);
    // D has not been released, so this also shows a pointer outranking keys on the fresh copy.
    f.press({300, 400});
    f.move({300, 550});
    f.frame();
    EXPECT_EQ(r->current->axes(), (Vec2{0, 1}));
}

// A used joystick started afresh is as a copy of its template made in the same frame.
TEST(Joystick, StartingAfreshLeavesItAsAFreshCopyOfItsTemplate) {
    uitest::UiFixture f;
    Joystick* tmpl = buildJoystick(f, f.engine.templates(), nullptr);
    const auto copy = [&] {
        return f.engine.scene()
            .instantiate(tmpl->gameObject(), &f.canvas->transform())
            ->getComponent<Joystick>();
    };
    Joystick* used = copy();
    f.frame();
    // Use it in ways that leave traces: the press shows and moves the pad, the drag moves the
    // knob, and the range is changed by hand below. A restart has to undo them all.
    f.press({300, 400});
    f.move({400, 450});
    f.frame();
    ASSERT_TRUE(used->held());
    ASSERT_TRUE(used->background->gameObject().activeSelf());
    used->handleRange = 0.5f;
    used->gameObject().setActive(false);  // hidden while the monster hides
    f.frame();
    used->gameObject().setActive(true);
    // The restart and the new copy fall in the same frame, so both are equally far along when
    // compared and when the next frame runs.
    used->startAfresh(*tmpl);
    Joystick* fresh = copy();
    // Compares pad with pad and knob with knob: whether shown, and where placed.
    for (auto [a, b] : {std::pair{used->background.get(), fresh->background.get()},
                        std::pair{used->handle.get(), fresh->handle.get()}}) {
        EXPECT_EQ(a->gameObject().activeSelf(), b->gameObject().activeSelf());
        EXPECT_EQ(a->anchorMin, b->anchorMin);
        EXPECT_EQ(a->anchorMax, b->anchorMax);
        EXPECT_EQ(a->anchoredPosition, b->anchoredPosition);
    }
    EXPECT_EQ(used->handleRange, fresh->handleRange);
    EXPECT_FALSE(used->held());
    f.input.inputDown("D");
    // D went down after the restart, but no frame has run since. The next frame ends the wait for
    // both joysticks alike.
    EXPECT_EQ(used->axes(), (Vec2{0, 0})) << "no input in the frame it starts afresh";
    f.frame();
    EXPECT_EQ(used->axes(), (Vec2{1, 0}));
    EXPECT_EQ(fresh->axes(), (Vec2{1, 0}));
}

}  // namespace
