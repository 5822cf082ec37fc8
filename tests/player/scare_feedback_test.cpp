// The word on every scare: the grade read from where the slider stood, the line and its sound
// shown above the hide place, the bonus for several people at once, and what the trace says.
#include <gtest/gtest.h>

#include "host/render/camera.h"
#include "player/hiding_scene.h"
#include "player/scare_feedback.h"
#include "player/scare_grade.h"

namespace {

using namespace Orvane;

// One tap to be graded: where the slider stood, how the track is divided, and the grade expected
// for it.
struct GradeCase {
    const char* name;
    // The slider's value at the tap, and the value from which the track is green. A start below 0
    // counts as 0: with -1 and a share of 0.5 the perfect band is 0.25 to 0.75, so 0.1 is Good.
    float value, greenFrom;
    // Below the green this decides between TooEarly and TooLate. Inside it the cases expect the
    // same grades in both directions.
    bool rising;
    // The part of the green that is perfect, centred on its middle. With green from 0.78 and a
    // share of 0.5 the middle is 0.89 and the band 0.835 to 0.945, so 0.8 is Good. A share of 0
    // leaves just the middle, and a share of 1 takes in the threshold too.
    float share;
    ScareGrade grade;
};

void PrintTo(const GradeCase& c, std::ostream* os) {
    *os << c.name << ": value " << c.value << ", green from " << c.greenFrom
        << (c.rising ? ", rising" : ", falling") << ", perfect share " << c.share << " -> "
        << GradeName(c.grade);
}

class ScareGrades : public ::testing::TestWithParam<GradeCase> {};

TEST_P(ScareGrades, FollowWhereTheSliderStoodAndWhichWayItWent) {
    const GradeCase& c = GetParam();
    EXPECT_EQ(GradeScare(c.value, c.greenFrom, c.rising, c.share), c.grade);
}

// Green from 0.7 with half of it perfect: the middle is 0.85, perfect from 0.775 to 0.925.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, ScareGrades,
    ::testing::Values(
        GradeCase{"TheMiddle", 0.85f, 0.7f, true, 0.5f, ScareGrade::Perfect},
        GradeCase{"JustInsideThePerfectBelow", 0.78f, 0.7f, false, 0.5f, ScareGrade::Perfect},
        GradeCase{"JustInsideThePerfectAbove", 0.92f, 0.7f, true, 0.5f, ScareGrade::Perfect},
        GradeCase{"JustOutsideThePerfectBelow", 0.77f, 0.7f, true, 0.5f, ScareGrade::Good},
        GradeCase{"JustOutsideThePerfectAbove", 0.93f, 0.7f, false, 0.5f, ScareGrade::Good},
        GradeCase{"TheTopOfTheSwing", 1, 0.7f, false, 0.5f, ScareGrade::Good},
        GradeCase{"ExactlyAtTheThreshold", 0.7f, 0.7f, true, 0.5f, ScareGrade::Good},
        GradeCase{"JustBelowOnTheWayUp", 0.69f, 0.7f, true, 0.5f, ScareGrade::TooEarly},
        GradeCase{"JustBelowOnTheWayDown", 0.69f, 0.7f, false, 0.5f, ScareGrade::TooLate},
        GradeCase{"AtRest", 0, 0.7f, true, 0.5f, ScareGrade::TooEarly},
        GradeCase{"NoPerfectShareOnlyTheMiddle", 0.85f, 0.7f, true, 0, ScareGrade::Perfect},
        GradeCase{"NoPerfectShareBesideIt", 0.86f, 0.7f, true, 0, ScareGrade::Good},
        GradeCase{"AllPerfect", 0.7f, 0.7f, true, 1, ScareGrade::Perfect},
        GradeCase{"ASmallerZoneHasItsOwnMiddle", 0.89f, 0.78f, true, 0.5f, ScareGrade::Perfect},
        GradeCase{"ASmallerZoneIsStricter", 0.8f, 0.78f, true, 0.5f, ScareGrade::Good},
        GradeCase{"AllGreenTrackMiddle", 0.5f, 0, true, 0.5f, ScareGrade::Perfect},
        GradeCase{"AllGreenTrackEnd", 0.1f, -1, true, 0.5f, ScareGrade::Good},
        GradeCase{"NeverGreen", 1, 1.01f, false, 0.5f, ScareGrade::TooLate}),
    [](const auto& info) { return std::string(info.param.name); });

// Adds a ScareFeedback with its panel, texts and clips to the hiding scene and hands it to the
// scare system, so that a tap runs the whole way from the slider's value to the line, the sound
// and the trace.
class ScareFeedbackShown : public hiding_test::HidingScene {
public:
    ScareFeedbackShown() {
        load();
        player->IsSoundOn = true;
        // Placed beside the scare screen rather than under it: a tap that scares switches that
        // screen off, and a child of it would vanish along with it.
        auto* root = scene().createObject(
            "ScareFeedback", &scareScreen->transform().parent()->gameObject().transform());
        root->addComponent<host::ui::RectTransform>();
        feedback = root->addComponent<ScareFeedback>();
        auto* panel = scene().createObject("Panel", &root->transform());
        feedback->_panel = panel->addComponent<host::ui::RectTransform>();
        auto* grade = scene().createObject("Grade", &panel->transform());
        grade->addComponent<host::ui::RectTransform>();
        feedback->_gradeText = grade->addComponent<host::ui::Text>();
        auto* bonus = scene().createObject("Bonus", &panel->transform());
        bonus->addComponent<host::ui::RectTransform>();
        feedback->_bonusText = bonus->addComponent<host::ui::Text>();
        // Each pair holds the address of a clip field and the name of the clip put there. sounds()
        // and the cases below look for these names, so they have to agree.
        for (auto [field, name] : {std::pair{&feedback->_perfectClip, "perfect"},
                                   {&feedback->_goodClip, "good"},
                                   {&feedback->_earlyClip, "too_early"},
                                   {&feedback->_lateClip, "too_late"},
                                   {&feedback->_bonusClip, "bonus"}})
            *field = hideplace_test::clip(name);
        scareSystem->_feedback = feedback;
        frames();  // the feedback's start hides its panel
    }
    // Lets the swing run (speed pi: up in a second, down in the next) for the given seconds.
    void swingFor(double seconds) {
        // The slider sits on the scare screen, so both are switched on before the swing starts.
        // The loop's 1e-6 absorbs rounding in the summed frame times, which could otherwise add a
        // frame: 0.5 s should end after 30.
        scareScreen->gameObject().setActive(true);
        slider->gameObject().setActive(true);
        slider->StartSliderMove();
        const double start = engine.time().levelTime;
        while (engine.time().levelTime - start < seconds - 1e-6) frames();
    }
    int sounds(const char* name) const {
        int n = 0;
        // The empty default makes an event without a clip count as no match.
        for (auto& e : soundTrace.events) n += e.value("clip", "") == name;
        return n;
    }
    bool panelShown() const { return feedback->_panel->gameObject().activeSelf(); }
    const std::string& line() const { return feedback->_gradeText->text; }
    const std::string& bonusLine() const { return feedback->_bonusText->text; }

    ScareFeedback* feedback = nullptr;
    // As a member it exists before the constructor's body runs, so it also records what load()
    // emits. The tests that expect a single event count on the setup emitting none.
    testing_support::TraceRecorder scareTrace{engine, "scare"};
};

// The real swing brings the slider to each zone; the tap's grade is the line shown, its sound
// and the trace's "grade".
struct MomentCase {
    const char* name;
    double seconds;  // into the swing
    const char* line;
    // The clip's name as given in the fixture.
    const char* sound;
    // The word in the trace, which is spelled differently from the clip: "early" goes with
    // "too_early".
    const char* grade;
    bool scared;
};

void PrintTo(const MomentCase& c, std::ostream* os) {
    *os << c.name << ": " << c.seconds << " s into the swing -> " << c.line;
}

class ScareMoment : public ScareFeedbackShown, public ::testing::WithParamInterface<MomentCase> {};

TEST_P(ScareMoment, ShowsItsLineAboveTheHidePlaceWithItsSound) {
    const MomentCase& c = GetParam();
    // Two units from the wardrobe at (0, 0, 4), so within its reach of 3.
    auto* ann = addMob("Ann", {2, 0, 4});
    hideInWardrobe();
    EXPECT_FALSE(panelShown());
    // At 0.5 s and at 1.5 s the slider stands at the same 0.5, and the direction alone makes one
    // too early and the other too late. At 2.5 s it is rising again, so the grade follows the
    // current direction and not the time since the swing began.
    swingFor(c.seconds);
    tapScare();

    EXPECT_EQ(ann->IsScared, c.scared);
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(line(), c.line);
    EXPECT_EQ(sounds(c.sound), 1);
    EXPECT_EQ(sounds("bonus"), 0);
    EXPECT_FALSE(feedback->_bonusText->gameObject().activeSelf()) << "no bonus for one";
    ASSERT_EQ(scareTrace.events.size(), 1u);
    EXPECT_EQ(scareTrace.events[0].value("grade", ""), c.grade);
    // The default is the opposite of what is expected, so an event that lacks the key fails the
    // check too.
    EXPECT_EQ(scareTrace.events[0].value("bonus", true), false);

    // The panel's duration in frames at 60 a second, with two to spare.
    frames(static_cast<int>(feedback->_duration * 60) + 2);
    EXPECT_FALSE(panelShown()) << "it fades away on its own";
}

// Speed pi, green from 0.7: value 0.5 at 0.5 s, 0.85 at about 0.74 s (perfect), 1 at 1 s
// (good), back below 0.7 after about 1.37 s.
INSTANTIATE_TEST_SUITE_P(
    Moments, ScareMoment,
    ::testing::Values(MomentCase{"OnTheWayUp", 0.5, "Too early!", "too_early", "early", false},
                      MomentCase{"InTheMiddle", 0.75, "Perfect!", "perfect", "perfect", true},
                      MomentCase{"AtTheTop", 1.0, "Good", "good", "good", true},
                      MomentCase{"OnTheWayDown", 1.5, "Too late!", "too_late", "late", false},
                      MomentCase{"UpAgain", 2.5, "Too early!", "too_early", "early", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScareFeedbackShown, ScaringSeveralAtOnceAddsTheBonusLineAndItsSound) {
    addMob("Ann", {2, 0, 4});
    addMob("Bob", {0, 0, 6});
    hideInWardrobe();
    // A second into the swing the slider is at the top: green, but above the perfect band.
    swingFor(1.0);
    tapScare();

    EXPECT_EQ(game->ScaredMobs, 2);
    EXPECT_EQ(line(), "Good");
    EXPECT_TRUE(feedback->_bonusText->gameObject().activeSelf());
    EXPECT_EQ(bonusLine(), "Double scare!");
    EXPECT_EQ(sounds("good"), 1);
    EXPECT_EQ(sounds("bonus"), 0) << "the bonus sounds a moment after the grade";
    // Runs just past the delay, so the sound has to have started by now; the further 30 frames
    // show that it does not repeat.
    frames(static_cast<int>(feedback->_bonusDelay * 60) + 1);
    EXPECT_EQ(sounds("bonus"), 1);
    frames(30);
    EXPECT_EQ(sounds("bonus"), 1) << "once";
    ASSERT_EQ(scareTrace.events.size(), 1u);
    EXPECT_EQ(scareTrace.events[0].value("bonus", false), true);
}

TEST_F(ScareFeedbackShown, AMissWithSeveralInReachIsNoBonus) {
    addMob("Ann", {2, 0, 4});
    addMob("Bob", {0, 0, 6});
    hideInWardrobe();
    // At 0.3 s the slider has climbed to about 0.2, far below the green from 0.7.
    swingFor(0.3);
    tapScare();
    EXPECT_EQ(line(), "Too early!");
    EXPECT_FALSE(feedback->_bonusText->gameObject().activeSelf());
    EXPECT_EQ(scareTrace.events[0].value("bonus", true), false);
}

TEST_F(ScareFeedbackShown, NobodyInReachSaysNothing) {
    // Five units from the wardrobe, beyond the reach of 3.
    addMob("Far", {0, 0, 9});
    hideInWardrobe();
    // This moment would be graded perfect, so the silence comes from nobody being in reach. The
    // tap is still traced, but without a grade.
    swingFor(0.75);
    tapScare();
    EXPECT_FALSE(panelShown());
    ASSERT_EQ(scareTrace.events.size(), 1u);
    EXPECT_FALSE(scareTrace.events[0].contains("grade"));
}

TEST_F(ScareFeedbackShown, WithTheSoundOffTheLinesShowSilently) {
    player->IsSoundOn = false;
    addMob("Ann", {2, 0, 4});
    addMob("Bob", {0, 0, 6});
    hideInWardrobe();
    swingFor(0.75);
    tapScare();
    // The bonus sound comes with a delay, so a check straight after the tap would say nothing
    // about it.
    frames(30);
    EXPECT_EQ(line(), "Perfect!");
    EXPECT_EQ(bonusLine(), "Double scare!");
    EXPECT_EQ(sounds("perfect") + sounds("bonus"), 0);
}

// The line stands over the hide place on the screen, clear of the monster's leap, and always
// whole on the screen however near its edge the hide place is.
TEST_F(ScareFeedbackShown, StandsAboveTheHidePlaceAndInsideTheScreen) {
    auto* cameraObject = scene().createObject("Camera");
    cameraObject->transform().setPosition({0, 12, -6});
    cameraObject->transform().setEulerAngles({55, 0, 0});
    auto* camera = cameraObject->addComponent<host::render::Camera>();
    const host::Vec2 screen = engine.screenSize();
    // The first place lies on the camera's middle line, where the panel can stand right over it.
    // The second is 30 units to the left, where the side margin has to hold the panel back.
    for (host::Vec3 place : {host::Vec3{0, 0, 4}, host::Vec3{-30, 0, 4}}) {
        SCOPED_TRACE(place.x);
        feedback->Show(ScareGrade::Good, 1, place, false);
        // The anchor is a fraction of the screen, whereas worldToScreenPoint gives pixels, hence
        // the divisions by the screen size below.
        const host::Vec2 at = feedback->_panel->anchorMin;
        const host::Vec3 foot = camera->worldToScreenPoint(place);
        EXPECT_GE(at.y, foot.y / screen.y + feedback->_clearance - 1e-4f);
        EXPECT_GE(at.x, feedback->_margin.x);
        EXPECT_LE(at.x, 1 - feedback->_margin.x);
        if (place.x == 0) {
            EXPECT_NEAR(at.x, foot.x / screen.x, 1e-3f) << "right over it";
        }
    }
}

// A bare ScareFeedback is enough here, since the text is built from the component's own fields.
// One mob gives no text, two and three have their own, and from four on _manyText is used with {0}
// replaced by the count.
TEST(ScareBonusText, NamesHowManyWereScaredAtOnce) {
    ScareFeedback f;
    EXPECT_EQ(f.BonusText(1), "");
    EXPECT_EQ(f.BonusText(2), "Double scare!");
    EXPECT_EQ(f.BonusText(3), "Triple scare!");
    EXPECT_EQ(f.BonusText(5), "5 at once!");
    f._manyText = "wow";
    EXPECT_EQ(f.BonusText(4), "wow") << "a text without {0} is shown as written";
}

}  // namespace
