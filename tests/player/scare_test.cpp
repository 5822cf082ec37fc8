/*
 * Plays whole scares from hiding in the wardrobe to the tap and its outcome, and tests the parts
 * that decide it. The usual order is to place mobs, hide, put the slider at a value and tap; the
 * tap then looks at who is in reach and at the slider's zone. Green marks the mobs scared and
 * leaves the monster inside until the scare animation ends, while red or an empty room brings it
 * out. The later tests cover the slider's swing on the level clock, its sounds, the layout of its
 * track, and the speed and green zone that a level can set for it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "player/hiding_scene.h"
#include "player/level_slider.h"

namespace {

using namespace Orvane;

// Starts from a loaded hiding scene with sound and vibration on, so a test that wants either of
// them off has to say so.
class Scaring : public hiding_test::HidingScene {
public:
    Scaring() {
        load();
        player->IsSoundOn = true;
        player->IsVibroOn = true;
    }
    // Counts how often the wardrobe's animator entered its scare state. This tells one shared
    // animation from one per mob.
    int scareAnimationStarts() const {
        int n = 0;
        for (auto& e : animTrace.events)
            n += e.value("object", "") == "/Wardrobe/ScareAnim" && e.value("to", "") == "scare";
        return n;
    }
    // Holds the slider at v, as if the swing had brought it there.
    void sliderAt(float v) {
        // The swing has to stop first, or its next update would overwrite the value.
        slider->_isMoving = false;
        slider->_slider->setValue(v);
    }
    // Gives up after 60 steps so that an animation that never ends fails instead of hanging. The
    // callers run gameFrame() after the tap first, which starts the animation. ASSERT_FALSE leaves
    // just this helper, so the calling test carries on after a failure.
    void runScareAnimationToItsEnd() {
        for (int i = 0; i < 60 && wardrobe.scareAnim->IsScaring(); ++i) frames();
        ASSERT_FALSE(wardrobe.scareAnim->IsScaring()) << "the scare state never ended";
    }
    testing_support::TraceRecorder scareTrace{engine, "scare"};
    testing_support::TraceRecorder sliderTrace{engine, "slider"};
};

// The outcome comes in stages. The tap itself marks and counts the mobs, puts the slider away and
// hands the mobs to the animation. The next game frame starts the animation, its end makes the
// mobs pass out, and one more game frame brings the monster out. Ann and Bob are 2 units from the
// wardrobe and Far is 5, with a reach of 3.
TEST_F(Scaring, AGreenTapScaresAndCountsEveryoneInReachAndTheyPassOutAtTheAnimationsEnd) {
    auto* a = addMob("Ann", {2, 0, 4});
    auto* b = addMob("Bob", {0, 0, 6});
    auto* far = addMob("Far", {0, 0, 9});
    hideInWardrobe();
    sliderAt(0.9f);
    tapScare();

    EXPECT_TRUE(a->IsScared);
    EXPECT_TRUE(b->IsScared);
    EXPECT_FALSE(far->IsScared);
    EXPECT_EQ(game->ScaredMobs, 2);
    EXPECT_EQ(haptics("heavyImpact"), 1);
    // The screen closes and the slider goes back to rest at the tap itself, without waiting for
    // the animation.
    EXPECT_FALSE(scareScreen->gameObject().activeSelf());
    EXPECT_FALSE(slider->IsMoving());
    EXPECT_FLOAT_EQ(slider->Value(), 0);
    ASSERT_EQ(wardrobe.scareAnim->ScaredMobs.size(), 2u);
    EXPECT_EQ(wardrobe.scareAnim->ScareMonster.get(), hideable);
    EXPECT_TRUE(wardrobe.scareAnim->gameObject().activeSelf());
    EXPECT_FALSE(hideable->IsAppearing) << "the monster waits for the animation";
    ASSERT_EQ(scareTrace.events.size(), 1u);
    EXPECT_EQ(scareTrace.events[0].value("green", false), true);
    EXPECT_EQ(scareTrace.events[0].value("scared", 0), 2);

    gameFrame();
    EXPECT_EQ(scareAnimationStarts(), 1) << "one animation for both";
    int screams = 0;
    for (auto& e : soundTrace.events) screams += e.value("clip", "") == "scream";
    EXPECT_EQ(screams, 2) << "the scream restarts for the second mob";
    EXPECT_TRUE(hideable->IsHiding);
    // The animation turns the mobs listed when it starts: the first one. Bob joins the
    // running animation and passes out at its end without turning.
    EXPECT_TRUE(tweens.isTweening(a->transform())) << "turning toward the scare";
    EXPECT_FALSE(tweens.isTweening(b->transform()));

    runScareAnimationToItsEnd();
    EXPECT_TRUE(a->IsPassedOut());
    EXPECT_TRUE(b->IsPassedOut());
    EXPECT_FALSE(far->IsPassedOut());
    EXPECT_TRUE(wardrobe.scareAnim->ScaredMobs.empty());
    EXPECT_FALSE(wardrobe.scareAnim->gameObject().activeSelf());
    EXPECT_TRUE(hideable->IsAppearing);
    // IsAppearing is a request; the monster comes out when the next game frame handles it.
    gameFrame();
    EXPECT_FALSE(hideable->IsHiding);
    EXPECT_TRUE(monsterObject->activeSelf());

    // Time for the turn to finish. Ann stands at x = 2 and the wardrobe at x = 0, so facing it
    // means looking along -x, which is yaw 270.
    frames(40);
    EXPECT_NEAR(a->transform().eulerAngles().y, 270, 0.5f) << "Ann faces the scare";
}

TEST_F(Scaring, ARedTapAngersEveryoneInReachAndBringsTheMonsterOut) {
    auto* a = addMob("Ann", {2, 0, 4});
    auto* b = addMob("Bob", {0, 0, 6});
    hideInWardrobe();
    // Below the threshold of 0.7, so in the red.
    sliderAt(0.4f);
    tapScare();

    EXPECT_TRUE(a->IsAngry);
    EXPECT_TRUE(b->IsAngry);
    EXPECT_FALSE(a->IsScared);
    EXPECT_EQ(game->ScaredMobs, 0);
    // One buzz for the tap, not one for each angered mob.
    EXPECT_EQ(haptics("heavyImpact"), 1);
    EXPECT_TRUE(hideable->IsAppearing);
    gameFrame();
    EXPECT_FALSE(hideable->IsHiding);
    EXPECT_EQ(scareAnimationStarts(), 0);
}

TEST_F(Scaring, ATapWithNobodyInReachOnlyBringsTheMonsterOut) {
    auto* far = addMob("Far", {0, 0, 9});
    hideInWardrobe();
    // The slider is in the green, so it is the empty reach that makes this neither a hit nor a
    // miss: no count and no vibration.
    sliderAt(0.9f);
    tapScare();
    EXPECT_FALSE(far->IsScared);
    EXPECT_FALSE(far->IsAngry);
    EXPECT_EQ(game->ScaredMobs, 0);
    EXPECT_EQ(haptics("heavyImpact"), 0);
    EXPECT_TRUE(hideable->IsAppearing);
}

TEST_F(Scaring, ATapWhileOutsideDoesNothing) {
    // Ann stands where a hidden monster could scare her, so the tap is ignored because the monster
    // is not hiding.
    addMob("Ann", {2, 0, 4});
    tapScare();
    EXPECT_FALSE(hideable->IsAppearing);
    EXPECT_EQ(haptics("heavyImpact"), 0);
}

// A threshold and a slider value, with the result of a tap there. Vibration is varied as well, to
// show that it changes the haptics and not the outcome.
struct ZoneCase {
    const char* name;
    float threshold;
    float value;
    bool vibro;
    bool scared;
};

void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << c.name << ": threshold " << c.threshold << ", value " << c.value << ", vibration "
        << (c.vibro ? "on" : "off") << " -> " << (c.scared ? "scared" : "angry");
}

class ScareZone : public Scaring, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(ScareZone, TheZoneIsReadOnceAtTheTap) {
    const ZoneCase& c = GetParam();
    player->IsVibroOn = c.vibro;
    // Changed after the scene has loaded, so the zone has to be worked out from the current field
    // and not from a copy taken at load.
    slider->_greenRedSlider = c.threshold;
    auto* mob = addMob("Ann", {2, 0, 4});
    hideInWardrobe();
    sliderAt(c.value);
    EXPECT_EQ(slider->IsInGreenZone(), c.scared);
    tapScare();
    EXPECT_EQ(mob->IsScared, c.scared);
    EXPECT_EQ(mob->IsAngry, !c.scared);
    EXPECT_EQ(game->ScaredMobs, c.scared ? 1 : 0);
    EXPECT_EQ(haptics("heavyImpact"), c.vibro ? 1 : 0);
}

// The threshold itself is green. So with 0 even a slider at rest scares, while 1.01 lies above the
// slider's top value of 1 and cannot be reached.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScareZone,
    ::testing::Values(ZoneCase{"ExactlyAtTheThreshold", 0.7f, 0.7f, true, true},
                      ZoneCase{"JustBelow", 0.7f, 0.69f, true, false},
                      ZoneCase{"ThresholdZeroAlwaysScares", 0, 0, true, true},
                      ZoneCase{"ThresholdAboveOneNeverDoes", 1.01f, 1, true, false},
                      ZoneCase{"GreenWithoutVibration", 0.7f, 0.9f, false, true},
                      ZoneCase{"RedWithoutVibration", 0.7f, 0.2f, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Distances are measured in three dimensions from the wardrobe at (0, 0, 4). A mob at (2, 2.5, 4)
// is sqrt(4 + 6.25), about 3.2 away, and so out of reach although it is just 2 away on the floor.
struct ReachCase {
    const char* name;
    host::Vec3 at;
    int layer;
    bool wall;
    bool inReach;
};

void PrintTo(const ReachCase& c, std::ostream* os) {
    *os << c.name << ": mob at " << c.at << " on layer " << c.layer << (c.wall ? ", a wall" : "")
        << " -> " << (c.inReach ? "in reach" : "out of reach");
}

class ScareReach : public Scaring, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ScareReach, IsMeasuredFromThePlaceWithTheMobsLayerNumberAsTheRayMask) {
    const ReachCase& c = GetParam();
    if (c.wall) {
        auto* wall = scene().createObject("Wall");
        // The wall crosses the line from the wardrobe to a mob at x = 2.5. A mob at x = -2.5 is on
        // the other side and has nothing in between.
        wall->transform().setPosition({1.5f, 0.5f, 4});
        wall->addComponent<host::physics::BoxCollider>()->size = {0.2f, 3, 3};
    }
    auto* mob = addMob("Ann", c.at, c.layer);
    hideInWardrobe();
    // Brings the positions just set into the physics before CanScare casts its ray.
    physics.syncTransforms();
    EXPECT_EQ(hideable->CanScare(*mob), c.inReach);
}

// The wardrobe stands at (0, 0, 4) and the reach is 3. Layer 1 gives the mask 1 (layer 0,
// where the wall is); layer 0 gives an empty mask, so nothing ever blocks those mobs.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScareReach,
    ::testing::Values(ReachCase{"ExactlyAtTheReach", {3, 0, 4}, 0, false, true},
                      ReachCase{"JustBeyond", {3.01f, 0, 4}, 0, false, false},
                      ReachCase{"HeightCounts", {2, 2.5f, 4}, 0, false, false},
                      ReachCase{"LayerZeroIsNeverBlocked", {2.5f, 0.5f, 4}, 0, true, true},
                      ReachCase{"LayerOneBehindAWall", {2.5f, 0.5f, 4}, 1, true, false},
                      ReachCase{"LayerOneInTheClear", {-2.5f, 0.5f, 4}, 1, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scaring, AScaredMobIsOutOfReach) {
    auto* mob = addMob("Ann", {2, 0, 4});
    hideInWardrobe();
    // Ann is close enough, so the flag alone takes her out of reach. It keeps a mob from being
    // scared and counted a second time.
    mob->IsScared = true;
    EXPECT_FALSE(hideable->CanScare(*mob));
}

// Moves one mob in, out and in again. The slider should start its swing on the change, keep it
// while the mob stays, and return to value 0 and normal size when the mob leaves.
TEST_F(Scaring, TheSliderPopsUpWhileSomeoneIsInReachAndRestsWhileNobodyIs) {
    auto* mob = addMob("Ann", {0, 0, 9});
    hideInWardrobe();
    gameFrame();
    EXPECT_FALSE(slider->gameObject().activeSelf());

    mob->transform().setPosition({2, 0, 4});
    gameFrame();
    EXPECT_TRUE(slider->gameObject().activeSelf());
    EXPECT_TRUE(slider->IsMoving());
    EXPECT_TRUE(tweens.isTweening(slider->transform())) << "the pop-up punch";
    const float firstStart = slider->_startTime;
    // Twenty frames are a third of a second, by which the swing is at about 0.25. An unchanged
    // start time shows that the frames in between did not restart it.
    for (int i = 0; i < 20; ++i) gameFrame();
    EXPECT_GT(slider->Value(), 0.1f);
    EXPECT_FLOAT_EQ(slider->_startTime, firstStart) << "a shown slider is left swinging";

    mob->transform().setPosition({0, 0, 9});
    gameFrame();
    EXPECT_FALSE(slider->gameObject().activeSelf());
    EXPECT_FALSE(slider->IsMoving());
    EXPECT_FLOAT_EQ(slider->Value(), 0);
    // The pop-up punch changes the scale, so putting the slider away has to leave it at one for
    // the next showing.
    EXPECT_EQ(slider->transform().localScale(), host::Vec3::one());

    mob->transform().setPosition({2, 0, 4});
    gameFrame();
    EXPECT_TRUE(slider->IsMoving());
    EXPECT_GT(slider->_startTime, firstStart) << "it swings from 0 again";
    // One event for each change: shown, put away, shown again.
    EXPECT_EQ(sliderTrace.events.size(), 3u);
}

// The screen says what the slider's coming and going means: the button's caption follows
// whether a tap would scare or only bring the monster out, and the wait hint says when
// someone has walked out of reach, until the next hide asks to wait again.
TEST_F(Scaring, TheCaptionAndTheWaitHintFollowWhoIsInReach) {
    auto& caption = *scene().createObject("Caption")->addComponent<host::ui::Text>();
    auto& hint = *scene().createObject("Hint")->addComponent<host::ui::Text>();
    scareScreen->_caption = &caption;
    scareScreen->_scareCaption = "SCARE!";
    scareScreen->_comeOutCaption = "COME OUT";
    scareScreen->_waitHint = &hint;
    scareScreen->_waitText = "wait";
    scareScreen->_walkedAwayText = "gone";
    auto* mob = addMob("Ann", {0, 0, 9});
    // The texts are wired up before this, so that the scare screen can fill them as soon as it
    // opens.
    hideInWardrobe();
    gameFrame();
    EXPECT_EQ(caption.text, "COME OUT");
    EXPECT_EQ(hint.text, "wait");
    mob->transform().setPosition({2, 0, 4});
    gameFrame();
    EXPECT_EQ(caption.text, "SCARE!");
    mob->transform().setPosition({0, 0, 9});
    gameFrame();
    EXPECT_EQ(caption.text, "COME OUT");
    EXPECT_EQ(hint.text, "gone");
    // Switching the screen off and on stands in for a new hide, and the hint is reset by that
    // alone, without a game frame.
    scareScreen->gameObject().setActive(false);
    scareScreen->gameObject().setActive(true);
    EXPECT_EQ(hint.text, "wait") << "a new hide waits afresh";
}

struct SwingCase {
    const char* name;
    // Should be a whole number of frames, as the test rounds it to sixtieths: 1.5 s is 90 frames.
    float secondsIn;
    float value;
};

void PrintTo(const SwingCase& c, std::ostream* os) {
    *os << c.name << ": " << c.secondsIn << " s in -> " << c.value;
}

class SliderSwing : public Scaring, public ::testing::WithParamInterface<SwingCase> {};

// The slider's value is checked against the time since StartSliderMove on the level clock, at five
// points of one full swing up and down.
TEST_P(SliderSwing, EasesFromZeroToOneAndBackOnTheLevelClock) {
    // Speed pi: 0 at the start, 1 after a second, 0 again after two.
    scareScreen->gameObject().setActive(true);
    slider->gameObject().setActive(true);
    slider->StartSliderMove();
    const double start = engine.time().levelTime;
    const int n = static_cast<int>(std::lround(GetParam().secondsIn * 60));
    frames(n);
    const float t = static_cast<float>(engine.time().levelTime - start);
    // Confirms that the frames added up to the intended time, so that a wrong value below points
    // to the swing and not to the clock.
    EXPECT_NEAR(t, GetParam().secondsIn, 1e-4f);
    EXPECT_NEAR(slider->Value(), GetParam().value, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Times, SliderSwing,
                         ::testing::Values(SwingCase{"AtTheStart", 0, 0},
                                           SwingCase{"HalfWayUp", 0.5f, 0.5f},
                                           SwingCase{"AtTheTop", 1, 1},
                                           SwingCase{"HalfWayDown", 1.5f, 0.5f},
                                           SwingCase{"BackAtTheBottom", 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A hit sounds from the hide place and each mob sighs as it passes out; a miss sags; the
// swing rings once each time it enters the green zone.
class ScareSounds : public Scaring {
public:
    ScareSounds() {
        scareScreen->_missAudioClip = hideplace_test::clip("miss");
        slider->_greenZoneAudioClip = hideplace_test::clip("tick");
    }
    // Adds a mob with its own pass-out clip. The tests that use it run few game frames or none, so
    // the sound switch is set here directly.
    PeacefulMobComponent* mob(const char* name, host::Vec3 p) {
        auto* m = addMob(name, p);
        m->_passOutAudioClip = hideplace_test::clip("faint");
        m->SetIsSoundOn(true);  // as the mobs' systems copy it from the record each frame
        return m;
    }
    int sounds(const char* name) const {
        int n = 0;
        for (auto& e : soundTrace.events) n += e.value("clip", "") == name;
        return n;
    }
};

TEST_F(ScareSounds, TheSwingRingsEachTimeItEntersTheGreenZone) {
    scareScreen->gameObject().setActive(true);
    slider->gameObject().setActive(true);
    slider->StartSliderMove();
    frames(110);  // up through the green (from 0.7) and most of the way down
    // With speed pi the slider passes 0.7 at about 0.63 s, leaves the green at about 1.37 s and
    // enters it again at about 2.63 s. So 110 frames (1.83 s) hold one entry and 210 frames (3.5
    // s) hold two; falling out of the green makes no sound.
    EXPECT_EQ(sounds("tick"), 1);
    frames(100);  // down, and up into the green again
    EXPECT_EQ(sounds("tick"), 2);
}

// The two sighs belong to the mobs and come when the animation ends, not at the tap. The miss
// sound belongs to the screen and stays out of a hit.
TEST_F(ScareSounds, AHitSighsOncePerMobAsItPassesOutAndNeverSags) {
    mob("Ann", {2, 0, 4});
    mob("Bob", {0, 0, 6});
    hideInWardrobe();
    sliderAt(0.9f);
    tapScare();
    gameFrame();
    EXPECT_EQ(sounds("faint"), 0) << "not before the scare animation ends";
    runScareAnimationToItsEnd();
    EXPECT_EQ(sounds("faint"), 2);
    EXPECT_EQ(sounds("miss"), 0);
}

TEST_F(ScareSounds, AMissSagsOnceForEveryoneInReachUnderTheSoundSwitch) {
    mob("Ann", {2, 0, 4});
    mob("Bob", {0, 0, 6});
    hideInWardrobe();
    sliderAt(0.4f);
    tapScare();
    // Both mobs are angered, but the sound goes with the tap, so it plays once.
    EXPECT_EQ(sounds("miss"), 1);
}

TEST_F(ScareSounds, WithTheSoundOffAMissIsSilent) {
    player->IsSoundOn = false;
    mob("Ann", {2, 0, 4});
    hideInWardrobe();
    sliderAt(0.4f);
    tapScare();
    EXPECT_EQ(sounds("miss"), 0);
}

TEST_F(Scaring, TheSwingStandsStillWhileTheTimeScaleIsZero) {
    scareScreen->gameObject().setActive(true);
    slider->gameObject().setActive(true);
    slider->StartSliderMove();
    frames(20);
    const float held = slider->Value();
    // Makes sure the swing had really begun. A slider still at 0 would pass the last check without
    // showing anything.
    ASSERT_GT(held, 0.1f);
    engine.setTimeScale(0);
    frames(20);
    EXPECT_FLOAT_EQ(slider->Value(), held);
}

TEST_F(Scaring, TheTrackIsRedUpToTheThresholdAndGreenFromIt) {
    // 800 units wide with a centred pivot, threshold 0.7: red 0..560, green 560..800.
    EXPECT_FLOAT_EQ(red->offsetMin().x, 0);
    // The offset is measured from the right end of the track, so red's right edge is 560 - 800 =
    // -240. Green's left edge is measured from the left end and is 560.
    EXPECT_FLOAT_EQ(red->offsetMax().x, -240);
    EXPECT_FLOAT_EQ(green->offsetMin().x, 560);
    EXPECT_FLOAT_EQ(green->offsetMax().x, 0);
    EXPECT_FLOAT_EQ(red->rect().size().x, 560);
    EXPECT_FLOAT_EQ(green->rect().size().x, 240);
}

// The perfect band marks the middle half of the green part, where a tap scores "Perfect!".
class ScareTrack : public hiding_test::HidingScene {};

// Uses the plain hiding scene because the band and the threshold have to be in place before
// load(), which the Scaring fixture already calls in its constructor.
TEST_F(ScareTrack, ThePerfectBandIsTheMiddleOfTheGreenWhereATapIsPerfect) {
    auto* band = scene()
                     .createObject("Perfect", &green->transform())
                     ->addComponent<host::ui::RectTransform>();
    // Stretched over the whole green part, the band would be 320 wide; the 160 expected below is
    // the work of the layout.
    band->anchorMin = {0, 0};
    band->anchorMax = {1, 1};
    slider->_perfectBackground = band;
    slider->_greenRedSlider = 0.6f;
    load();
    // 800 wide, green from 480: 320 of green, its middle half from 560 to 720.
    EXPECT_FLOAT_EQ(band->rect().size().x, 160);
    // Two values on either side of each edge of the band. 0.69 * 800 = 552 lies just left of 560
    // and 0.71 gives 568, just inside; 0.89 gives 712 and 0.91 gives 728 around the right edge at
    // 720. The drawn band and the grade have to agree on all four.
    for (float value : {0.69f, 0.71f, 0.89f, 0.91f}) {
        const bool inBand = value * 800 >= 480 + 80 && value * 800 <= 800 - 80;
        EXPECT_EQ(GradeScare(value, 0.6f, true, slider->_perfectShare) == ScareGrade::Perfect,
                  inBand)
            << value;
    }
}

// A level's own swing reaches the slider when the scare screen loads: a field left at 0 keeps
// the scene's value (speed pi, green from 0.7 in this scene), and the track is laid out for
// the level's green zone.
struct LevelSliderCase {
    const char* name;
    // Whether the level has a LevelSlider at all. Without one the scene's own values stay.
    bool component;
    // The level's swing speed and the share of the track that is green. The size turns into a
    // threshold of 1 - size, so 0.2 means green from 0.8.
    float speed, size;
    float expectSpeed, expectThreshold;
};

void PrintTo(const LevelSliderCase& c, std::ostream* os) {
    *os << c.name << ": speed " << c.speed << ", green " << c.size << " -> speed " << c.expectSpeed
        << ", green from " << c.expectThreshold;
}

class LevelSliderValues : public hiding_test::HidingScene,
                          public ::testing::WithParamInterface<LevelSliderCase> {};

TEST_P(LevelSliderValues, ReachTheSliderAsTheScareScreenLoads) {
    const LevelSliderCase& c = GetParam();
    config->LevelContainer = std::make_shared<LevelContainer>();
    // Two levels, with the tuning on the second and CurrentLevelIndex set to 1 below, so the
    // values have to come from the current level and not from the first in the list.
    for (int i = 0; i < 2; ++i) {
        auto* root = engine.templates().createObject("Level" + std::to_string(i));
        config->LevelContainer->Levels.push_back(root->addComponent<LevelComponent>());
        if (i == 1 && c.component) {
            auto* tuning = root->addComponent<LevelSlider>();
            tuning->SliderSpeed = c.speed;
            tuning->GreenZoneSize = c.size;
        }
    }
    // Set before load(), because the level's values are taken over while the scare screen loads.
    player->CurrentLevelIndex = 1;
    load();
    EXPECT_FLOAT_EQ(slider->_sliderSpeed, c.expectSpeed);
    EXPECT_NEAR(slider->_greenRedSlider, c.expectThreshold, 1e-6f);
    EXPECT_NEAR(green->rect().size().x, 800 * (1 - c.expectThreshold), 1e-3f);

    // The swing follows the level's speed: at the top after pi / speed seconds.
    scareScreen->gameObject().setActive(true);
    slider->gameObject().setActive(true);
    slider->StartSliderMove();
    const double start = engine.time().levelTime;
    while (engine.time().levelTime - start < 3.1415927 / c.expectSpeed - 1e-4) frames();
    // Frames are whole, so the loop can overshoot the top a little: at speed 4 the top is at 0.785
    // s and the loop ends at 0.8 s, where the slider is still above 0.999.
    EXPECT_GT(slider->Value(), 0.99f);
}

// The two fields are independent: setting one leaves the other at the scene's value. A size of 1
// gives a threshold of 0, which is a real setting, unlike a size of 0, which means not set.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelSliderValues,
    ::testing::Values(LevelSliderCase{"NoComponentKeepsTheScenes", false, 0, 0, 3.1415927f, 0.7f},
                      LevelSliderCase{"BothSet", true, 4, 0.2f, 4, 0.8f},
                      LevelSliderCase{"SpeedOnly", true, 4, 0, 4, 0.7f},
                      LevelSliderCase{"GreenZoneOnly", true, 0, 0.5f, 3.1415927f, 0.5f},
                      LevelSliderCase{"WholeTrackGreen", true, 0, 1, 3.1415927f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
