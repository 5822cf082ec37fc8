/*
 * Checks which element a pointer reaches and what then counts as a button click, whether it comes
 * from a pointer, from code or from a key. The fixtures lay out overlapping boxes at known canvas
 * positions, and tests press, move and release at chosen points. Clicks are watched in two ways:
 * listeners bound to a button count or name them, and the fixture's own list records the names of
 * clicked buttons. The two can differ, as a button without listeners still enters the list.
 */
#include <gtest/gtest.h>

#include <list>

#include "host/core/log.h"
#include "host/ui/button.h"
#include "host/ui/click_binding.h"
#include "host/ui/text.h"
#include "host/ui/ui_fixture.h"

namespace {

using host::Vec2;
using host::ui::Button;
using host::ui::ButtonRole;

// Back fills the lower half; Front overlaps its middle and has a Child in its corner; Label is
// a text over Front; Overlay sits on a second canvas drawn above.
struct Layers : uitest::UiFixture {
    host::ui::Image* back = box("Back", canvas, {0, 0}, {1080, 960});
    host::ui::Image* front = box("Front", canvas, {200, 200}, {800, 800});
    // Placed from Front's lower left corner, so on the canvas it covers 200 to 300 both ways.
    host::ui::Image* child = box("Child", front, {0, 0}, {100, 100});
    host::ui::Text* label = front->gameObject().addComponent<host::ui::Text>();
    host::ui::Canvas* upper = makeCanvas("Upper", 5);
    host::ui::Image* overlay = box("Overlay", upper, {700, 700}, {900, 900});

    std::string hitAt(Vec2 p) {
        auto hit = ui.raycast(px(p));
        // A point that meets no graphic gives an empty name.
        return hit.graphic ? hit.graphic->name() : "";
    }
};

TEST(PointerRouting, TheTopmostElementThatTakesPointersIsHit) {
    Layers f;
    struct Case {
        Vec2 at;
        const char* want;
    };
    // The point (750, 750) is inside Back, Front and Overlay, and the higher canvas wins. (850,
    // 300) is just right of Front, and (500, 1500) is above Back.
    for (Case c : {Case{{100, 100}, "Back"},
                   {{500, 500}, "Front"},
                   {{250, 250}, "Child"},
                   {{750, 750}, "Overlay"},
                   {{850, 300}, "Back"},
                   {{500, 1500}, ""}})
        EXPECT_EQ(f.hitAt(c.at), c.want) << c.at.x << "," << c.at.y;
}

TEST(PointerRouting, HiddenAndNonTargetElementsLetPointersThrough) {
    Layers f;
    f.child->gameObject().setActive(false);
    EXPECT_EQ(f.hitAt({250, 250}), "Front");
    f.front->raycastTarget = false;
    // Front's object still carries its text, so reaching Back shows that the text takes no
    // pointers either.
    EXPECT_EQ(f.hitAt({250, 250}), "Back");
    f.upper->gameObject().setActive(false);
    // Hiding the canvas object takes Overlay with it. Front also covers this point but no longer
    // takes pointers, so Back is next.
    EXPECT_EQ(f.hitAt({750, 750}), "Back");
}

struct ButtonScreen : uitest::UiFixture {
    Button* button;
    int clicked = 0;
    host::ui::ClickBinding click;
    ButtonScreen() {
        auto* img = box("Play", canvas, {400, 400}, {600, 500});
        box("Icon", img, {10, 10}, {40, 40});  // a picture on the button still presses it
        button = img->gameObject().addComponent<Button>();
        // The listener holds a pointer to this fixture, so the fixture must stay where it was
        // built.
        click.bind(*button, [this] { ++clicked; });
    }
};

TEST(Buttons, PressAndReleaseOnTheButtonClicksOnce) {
    ButtonScreen f;
    // This point is on the icon, which covers 410 to 440, while the release is on the bare button.
    // Both belong to the same button, so it is a click.
    f.press({420, 420});
    f.frame();
    EXPECT_EQ(f.clicked, 0);
    EXPECT_TRUE(f.button->pressed());
    f.move({500, 450});
    f.release({500, 450});
    f.frame();
    // A second frame, to show that the click is not delivered again.
    f.frame();
    EXPECT_EQ(f.clicked, 1);
    EXPECT_EQ(f.clicks, std::vector<std::string>{"Play"});
}

TEST(Buttons, APressOrReleaseOffTheButtonDoesNotClick) {
    ButtonScreen f;
    // The first pointer presses on the button and lets go outside; the second does the reverse.
    // Neither half may be joined with the other pointer's to make a click.
    f.press({420, 420});
    f.release({100, 100});
    f.press({100, 100}, 1);
    f.release({420, 420}, 1);
    f.frame();
    EXPECT_EQ(f.clicked, 0);
    EXPECT_TRUE(f.clicks.empty());
}

TEST(Buttons, TwoFingersOnOneButtonGiveOneClick) {
    ButtonScreen f;
    f.press({420, 420}, 1);
    // The presses overlap, and the finger that came second leaves first.
    f.press({450, 450}, 2);
    f.release({450, 450}, 2);
    f.release({420, 420}, 1);
    f.frame();
    EXPECT_EQ(f.clicked, 1);
}

TEST(Buttons, NonInteractableOrHiddenButtonsDoNotClick) {
    ButtonScreen f;
    f.button->interactable = false;
    f.tap({420, 420});
    EXPECT_FALSE(f.button->invokeClick());
    f.button->interactable = true;
    // The button can be clicked again here, so what stops the click is its being hidden between
    // press and release.
    f.press({420, 420});
    f.frame();
    f.button->gameObject().setActive(false);
    f.release({420, 420});
    f.frame();
    EXPECT_EQ(f.clicked, 0);
}

TEST(Buttons, InvokingAClickFromCodeBehavesAsATap) {
    ButtonScreen f;
    f.tap({420, 420});
    EXPECT_TRUE(f.button->invokeClick());
    // Checked without another frame: a click made from code has run its listeners by the time the
    // call returns.
    EXPECT_EQ(f.clicked, 2);
    EXPECT_EQ(f.clicks, (std::vector<std::string>{"Play", "Play"}));
}

TEST(Buttons, RemovedListenersAndCopiesHearNothing) {
    ButtonScreen f;
    int other = 0;
    host::ui::ClickBinding otherClick;
    otherClick.bind(*f.button, [&] { ++other; });
    otherClick.unbind();
    auto* copy = f.engine.scene().instantiate(f.button->gameObject(), &f.canvas->transform());
    EXPECT_EQ(copy->getComponent<Button>()->listenerCount(), 0u);
    f.tap({420, 420});
    EXPECT_EQ(other, 0);
    EXPECT_EQ(f.clicked, 0);  // the copy is on top and has no listeners
    // The one click belongs to the copy: it is recorded though nobody listens to it.
    EXPECT_EQ(f.clicks.size(), 1u);
}

TEST(Buttons, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    ButtonScreen f;
    host::ui::ClickBinding throwing, next;
    throwing.bind(*f.button, [] { throw std::runtime_error("boom"); });
    int after = 0;
    next.bind(*f.button, [&] { ++after; });
    // Must exist before the tap, so that it catches the message logged during it.
    host::log::Capture log;
    f.tap({420, 420});
    EXPECT_EQ(f.clicked, 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.contains("boom"));
}

// Two screens, each with its action button; the pause button on the lower one.
struct Screens : uitest::UiFixture {
    Button* lowerAction;
    Button* upperAction;
    Button* pause;
    std::vector<std::string> heard;
    host::GameObject* upperScreen;
    // A list leaves its elements in place as it grows. That matters because a copied binding binds
    // nothing.
    std::list<host::ui::ClickBinding> bindings;

    Screens() {
        auto* lower = element("Play", canvas, {0, 0}, {1, 1}, {}, {});
        // Made after the lower screen under the same parent, so it is drawn above it and its
        // action button is the topmost.
        upperScreen = &element("Win", canvas, {0, 0}, {1, 1}, {}, {})->gameObject();
        lowerAction = make("Scare", lower, ButtonRole::Action);
        pause = make("Pause", lower, ButtonRole::Pause);
        upperAction = make("NextLevel", upperScreen->getComponent<host::ui::RectTransform>(),
                           ButtonRole::Action);
    }
    Button* make(const std::string& name, host::Component* parent, ButtonRole role) {
        auto* b = box(name, parent, {0, 0}, {100, 100})->gameObject().addComponent<Button>();
        b->role = role;
        // The name is captured by value, since the parameter refers to a temporary string that is
        // gone once the constructor moves on.
        bindings.emplace_back().bind(*b, [this, name] { heard.push_back(name); });
        return b;
    }
};

TEST(ActionKeys, SpaceClicksTheTopmostActiveActionButton) {
    Screens f;
    f.input.inputDown("Space");
    f.frame();
    f.frame();  // held, not repeated
    f.input.inputUp("Space");
    f.upperScreen->setActive(false);
    f.input.inputDown("return");
    f.frame();
    // Space gives one click over two frames. With the upper screen hidden, the return key falls to
    // the lower screen's action button.
    EXPECT_EQ(f.heard, (std::vector<std::string>{"NextLevel", "Scare"}));
}

TEST(ActionKeys, PauseKeysAndGamepadButtonsClickThePauseButton) {
    Screens f;
    // The pause button is on the lower screen, yet these keys reach it while the upper one is
    // showing: they look for the role and pass over NextLevel.
    for (const char* key : {"Escape", "P", "Gamepad:start"}) {
        f.input.inputDown(key);
        f.frame();
        f.input.inputUp(key);
    }
    f.input.inputDown("Gamepad:a");
    f.frame();
    EXPECT_EQ(f.heard, (std::vector<std::string>{"Pause", "Pause", "Pause", "NextLevel"}));
    EXPECT_EQ(f.clicks, f.heard);
}

TEST(ActionKeys, NoActiveActionButtonMeansNoClick) {
    Screens f;
    // The two action buttons are ruled out in different ways, one by its flag and one by being
    // hidden. The pause button is still active and must not be clicked in their place.
    f.upperAction->interactable = false;
    f.lowerAction->gameObject().setActive(false);
    f.input.inputDown("Space");
    f.frame();
    EXPECT_TRUE(f.heard.empty());
}

}  // namespace
