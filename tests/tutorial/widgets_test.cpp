// The tutorial's widgets: the prompt's pop-in, timeout and ripple on their clocks, the
// picture sequence, the picture button's fade and the arrow's bob.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "host/render/camera.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "tutorial/arrow_pointer_component.h"
#include "tutorial/tutorial_image_button.h"
#include "tutorial/tutorial_scene.h"
#include "tutorial/tutorial_showing_system.h"
#include "tutorial/tutorial_text.h"

namespace {

using namespace Orvane;

// The length of one frame in these tests. Tolerances are given in multiples of it, because a
// change can be seen only at a frame's end.
constexpr double kFrame = 1.0 / 60;
constexpr float kPi = 3.14159265f;

// Fixture for single widgets. prompt builds a scene with nothing but a text in it, and the tests
// then drive the text's own methods and watch its event, its scale and the clocks.
class Widgets : public tutorial_test::TutorialScene {
public:
    // A scene with one prompt text, initialised.
    TutorialText& prompt(float appearDuration) {
        run([&](host::Scene& s) {
            auto* o = s.createObject("Prompt");
            o->addComponent<host::ui::Text>();
            auto* t = o->addComponent<TutorialText>();
            t->_appearDuration = appearDuration;
            t->_appearPunch = {0.3f, 0.3f, 0.3f};
            t->_rippleMaxScale = {1.2f, 1.2f, 1.2f};
            t->_rippleTimeCoeff = kPi;  // a period of 2 s
        });
        auto& text = *engine.scene().find("Prompt")->getComponent<TutorialText>();
        // No state or system runs in this scene, so the text has to be initialised by hand before
        // it is shown.
        text.InitializeValues();
        return text;
    }
    std::string shown(TutorialText& t) { return t._tutorialText->text; }
    // Frames until the pop-in is over (at most a few seconds).
    void untilAppeared(TutorialText& t) {
        // The limit of 600 frames, 10 s, turns a pop-in that never ends into a failure instead of
        // a hang.
        for (int i = 0; i < 600 && !t._isTextAppearedCompletly; ++i) frame();
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(t._isTextAppearedCompletly);
    }
    void seconds(double s) {
        // Rounded rather than cut, so that seconds(1 - kFrame) gives exactly 59 frames.
        for (int i = 0, n = static_cast<int>(std::lround(s / kFrame)); i < n; ++i) frame();
    }
};

TEST_F(Widgets, WithoutAPopInTheTextReportsItHasAppearedBeforeShowTextForTimeReturns) {
    TutorialText& text = prompt(0);
    bool reported = false;
    // Subscribed before the text is shown, because without a pop-in the event fires inside
    // ShowTextForTime and a later handler would miss it.
    text.TextAnimationStoppedEvent.subscribe([&] { reported = true; });
    text.ShowTextForTime("Drag to move", 2);
    EXPECT_TRUE(reported);
    EXPECT_EQ(shown(text), "Drag to move");
    EXPECT_FLOAT_EQ(text._startShowingTime, static_cast<float>(engine.time().levelTime));
    EXPECT_FALSE(text.IsAnimStopped());
}

TEST_F(Widgets, ATextEndsItsDurationOfLevelClockAfterItsPopInAndNeverWhileTimeStands) {
    TutorialText& text = prompt(0.5f);
    int reports = 0;
    text.TextAnimationStoppedEvent.subscribe([&] { ++reports; });
    text.ShowTextForTime("Hide in the wardrobe!", 2);
    EXPECT_EQ(reports, 0) << "the pop-in is still running";
    // IsAnimStopped is true during the pop-in as well as after the text has gone. A loop that
    // waits for the end of a text must therefore start after untilAppeared, or it would stop at
    // once.
    EXPECT_TRUE(text.IsAnimStopped());
    untilAppeared(text);
    EXPECT_EQ(reports, 1);
    // The duration counts from the moment the pop-in ended, not from the call to ShowTextForTime.
    const double appearedAt = text._startShowingTime;

    // One of the two seconds is used up before time stops. The 10 s of frames at scale 0 must not
    // use up the other, or the text would be gone.
    seconds(1);
    engine.setTimeScale(0);
    seconds(10);
    EXPECT_EQ(shown(text), "Hide in the wardrobe!") << "the timeout runs on the level clock";

    engine.setTimeScale(1);
    while (!text.IsAnimStopped() && engine.time().levelTime < appearedAt + 5) frame();
    EXPECT_EQ(shown(text), "");
    // The timeout shows only at a frame's end, so it may come up to one frame late. The extra half
    // frame absorbs rounding.
    EXPECT_NEAR(engine.time().levelTime - appearedAt, 2, 1.5 * kFrame);
}

TEST_F(Widgets, AStopDuringThePopInIsIgnoredAndTheTextShowsItsFullDuration) {
    TutorialText& text = prompt(0.5f);
    text.ShowTextForTime("Tap to scare!", 1);
    seconds(0.2);
    // 0.2 s into a pop-in of 0.5 s. The stop is dropped, not remembered: the text still gets its
    // full second after the pop-in.
    text.StopShowingText();
    EXPECT_EQ(shown(text), "Tap to scare!");
    untilAppeared(text);
    const double appearedAt = text._startShowingTime;
    while (!text.IsAnimStopped() && engine.time().levelTime < appearedAt + 3) frame();
    EXPECT_NEAR(engine.time().levelTime - appearedAt, 1, 1.5 * kFrame);
}

TEST_F(Widgets, ATextReplacedDuringItsPopInReportsNothingAndTheNewOneReportsOnce) {
    TutorialText& text = prompt(0.5f);
    int reports = 0;
    text.TextAnimationStoppedEvent.subscribe([&] { ++reports; });
    text.ShowTextForTime("Drag to move", 10);
    // The first pop-in is cut off halfway. At 0.25 + 0.3 = 0.55 s it would have reported, while
    // the second is only 0.3 s into its own 0.5 s, so a report by then could come only from the
    // replaced text.
    seconds(0.25);
    text.ShowTextForTime("Hide in the wardrobe!", 10);
    seconds(0.3);  // the first pop-in would have ended by now
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(text.IsAnimStopped());
    untilAppeared(text);
    EXPECT_EQ(reports, 1);
    // The first punch was stopped while the scale was off 1. If the second took that scale as its
    // base, the text would stay too large or too small.
    EXPECT_NEAR(text.transform().localScale().x, 1, 1e-3) << "the punches leave no inflation";
    // Longer than any pop-in still to come, so a late report from the replaced text would be
    // counted.
    seconds(1);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(shown(text), "Hide in the wardrobe!");
}

TEST_F(Widgets, AnInfiniteDurationNeverTimesOutAndAStopClearsTheText) {
    TutorialText& text = prompt(0);
    text.ShowTextForTime("Drag to move", std::numeric_limits<float>::infinity());
    // Infinity has to survive the timeout's arithmetic: the level clock never reaches a start time
    // plus infinity, so only StopShowingText ends this text.
    seconds(30);
    EXPECT_EQ(shown(text), "Drag to move");
    text.StopShowingText();
    EXPECT_EQ(shown(text), "");
    EXPECT_TRUE(text.IsAnimStopped());
}

TEST_F(Widgets, TheRippleStartsAtScaleOneAndTopsOutHalfAPeriodLaterEvenWhileTimeStands) {
    TutorialText& text = prompt(0.25f);
    text.ShowTextForTime("Drag to move", 100);
    untilAppeared(text);
    frame();  // the ripple's first step, one frame after the pop-in
    EXPECT_NEAR(text.transform().localScale().x, 1, 1e-3);

    engine.setTimeScale(0);  // the ripple reads the unscaled clock
    // 59 frames on top of the one above make 60, exactly 1 s after the pop-in. With a coefficient
    // of π that is half the period, where the scale reaches _rippleMaxScale.
    seconds(1 - kFrame);     // half of the 2 s period after the pop-in ended
    const host::Vec3 top = text.transform().localScale();
    EXPECT_NEAR(top.x, 1.2f, 1e-3);
    EXPECT_NEAR(top.y, 1.2f, 1e-3);
    EXPECT_NEAR(top.z, 1.2f, 1e-3);
    // 60 more frames reach 2 s, a full period, so the scale is back at 1.
    seconds(1);
    EXPECT_NEAR(text.transform().localScale().x, 1, 1e-3) << "and back a period later";
}

// The picture sequence, in a tutorial state that may go on to the start screen.
class PictureSequence : public Widgets {
public:
    void play(int pictures) {
        run([this, pictures](host::Scene& s) {
            // TapToStart is the only change allowed, so a request for any other state would be
            // refused and show in current().
            auto* tutorial = addState(s, EGamestate::Tutorial, {EGamestate::TapToStart});
            auto* system = addSystem<TutorialShowingSystem>(tutorial, "Pictures");
            auto* picture = s.createObject("Picture");
            picture->addComponent<host::ui::Image>();
            picture->addComponent<host::ui::Button>();
            system->_tutorialImageButton = picture->addComponent<TutorialImageButton>();
            system->_tutorialImageButton->_appearingDuration = 0.3f;
            system->_tutorialImageButton->_punch = {0.2f, 0.2f, 0.2f};
            for (int i = 0; i < pictures; ++i) {
                auto sprite = std::make_shared<host::ui::Sprite>();
                // Numbered names let picture() tell which picture is on screen.
                sprite->assetName = "picture" + std::to_string(i);
                system->_tutorialSpriteSequence.push_back(sprite);
            }
            addState(s, EGamestate::TapToStart, {});
            addFramework(s, {EGamestate::Tutorial});
        });
    }
    host::ui::Image& image() {
        return *engine.scene().find("Picture")->getComponent<host::ui::Image>();
    }
    std::string picture() { return image().sprite ? image().sprite->assetName : "none"; }
    // Clicks and then waits 0.5 s, longer than the 0.3 s fade, so the next tap meets a picture
    // that has fully appeared.
    void tap() {
        engine.scene().find("Picture")->getComponent<host::ui::Button>()->invokeClick();
        seconds(0.5);
    }
};

TEST_F(PictureSequence, ThreePicturesShowOneByOneAndTheThirdTapStartsTheStartScreen) {
    play(3);
    EXPECT_TRUE(record().WasTutorial) << "set the moment the sequence starts";
    EXPECT_EQ(picture(), "picture0");
    tap();
    EXPECT_EQ(picture(), "picture1");
    tap();
    EXPECT_EQ(picture(), "picture2");
    EXPECT_EQ(current(), EGamestate::Tutorial);
    tap();
    EXPECT_EQ(current(), EGamestate::TapToStart);
    EXPECT_EQ(picture(), "picture2") << "no picture past the end";
    // The sequence must ask for the start screen through an allowed change. A refused one would
    // leave this text in the log.
    EXPECT_FALSE(log.contains("Not allowed transition"));
}

TEST_F(PictureSequence, AnEmptySequenceGoesToTheStartScreenFromTheInit) {
    // With no picture there is nothing to tap, so the init itself must mark the tutorial done and
    // move on, or the game would wait for ever.
    play(0);
    EXPECT_EQ(current(), EGamestate::TapToStart);
    EXPECT_TRUE(record().WasTutorial);
}

TEST_F(PictureSequence, EachPictureFadesInFromTransparentWhileItPunches) {
    play(2);  // and one frame of its fade
    // One frame is 1/18 of the 0.3 s fade, so the alpha has only just left 0.
    EXPECT_LT(image().color.a, 0.2f);
    EXPECT_TRUE(tweens.isTweening(image().transform()));
    // 9 frames more make 10 of the fade's 18, which is midway. The 12 frames below bring it to 22,
    // past the end.
    seconds(0.15);
    EXPECT_GT(image().color.a, 0);
    EXPECT_LT(image().color.a, 1);
    seconds(0.2);
    EXPECT_EQ(image().color, host::Color::white());
    EXPECT_FLOAT_EQ(image().transform().localScale().x, 1) << "the punch ends where it began";
    // Clicked directly, since tap() would wait until the new fade was over and miss its
    // transparent start.
    engine.scene().find("Picture")->getComponent<host::ui::Button>()->invokeClick();
    EXPECT_FLOAT_EQ(image().color.a, 0) << "the next picture starts transparent again";
}

class Arrow : public Widgets {
public:
    // Puts a camera and an arrow at the given points and returns the arrow. The picture is a child
    // of the arrow, so turning moves the parent and bobbing moves the child's local position.
    ArrowPointerComponent& place(host::Vec3 at, host::Vec3 camera) {
        run([=](host::Scene& s) {
            auto* cam = s.createObject("Camera");
            cam->transform().setPosition(camera);
            cam->addComponent<host::render::Camera>();
            auto* arrow = s.createObject("Arrow");
            arrow->transform().setPosition(at);
            auto* picture = s.createObject("Picture", &arrow->transform());
            // Offsets other than 0, so that a bob that reset x or z would be noticed.
            picture->transform().setLocalPosition({0.4f, 0, -0.3f});
            auto* image = picture->addComponent<host::ui::Image>();
            // A faint colour that differs from the white StartArrowMoving sets, which lets the
            // tests tell whether the start has happened.
            image->color = {1, 1, 1, 0.3f};
            auto* pointer = arrow->addComponent<ArrowPointerComponent>();
            pointer->_arrow = image;
        });
        return *engine.scene().find("Arrow")->getComponent<ArrowPointerComponent>();
    }
};

TEST_F(Arrow, ItTurnsTowardTheCameraAboutTheVerticalAxisOnly) {
    // Seen from the arrow, the camera lies along +x and 8 higher. Ignoring the height leaves a yaw
    // of 90 degrees, while a full look at the camera would tilt the arrow and change e.x or e.z.
    ArrowPointerComponent& arrow = place({0, 0, 0}, {10, 8, 0});  // camera above, to the right
    frame();
    const host::Vec3 e = arrow.transform().eulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3);
    EXPECT_NEAR(e.z, 0, 1e-3);
    EXPECT_NEAR(e.y, 90, 1e-2) << "facing +x, where the camera is";
    EXPECT_FALSE(arrow._isArrowMoving);
    EXPECT_FLOAT_EQ(arrow._arrow->color.a, 0.3f) << "the level data's colour until it starts";
}

TEST_F(Arrow, OnceStartedItBobsOnTheLevelClockAndKeepsItsHorizontalPosition) {
    ArrowPointerComponent& arrow = place({2, 0, 3}, {2, 8, -5});
    arrow.StartArrowMoving();
    EXPECT_EQ(arrow._arrow->color, host::Color::white());
    host::Transform& picture = arrow._arrow->transform();
    // Start values far outside the bob's range, so the first frame replaces both.
    float lowest = 1e9f, highest = -1e9f;
    // 150 frames are 2.5 s. The bob's period is 2π/3, about 2.09 s, so a whole swing with both
    // ends falls within the loop.
    for (int i = 0; i < 150; ++i) {
        frame();
        const host::Vec3 p = picture.localPosition();
        EXPECT_FLOAT_EQ(p.x, 0.4f);
        EXPECT_FLOAT_EQ(p.z, -0.3f);
        // The angle is the level time times 3 rad/s and y runs from -1 to 1: a sine of 0 gives y =
        // 0, and a sine of 1 gives y = 1.
        const double s = std::sin(engine.time().levelTime * 3);
        ASSERT_NEAR(p.y, -1 + (s + 1), 1e-4);
        lowest = std::min(lowest, p.y), highest = std::max(highest, p.y);
    }
    // Between frames the angle moves by 0.05 rad, so some frame is within 0.025 rad of each end
    // and misses it by only about 0.0003.
    EXPECT_NEAR(lowest, -1, 0.01);
    EXPECT_NEAR(highest, 1, 0.01);

    // The level clock stops with the time scale, so the sine's angle and with it the picture stay
    // where they are.
    engine.setTimeScale(0);
    const float y = picture.localPosition().y;
    seconds(1);
    EXPECT_FLOAT_EQ(picture.localPosition().y, y) << "still while time stands";
}

}  // namespace
