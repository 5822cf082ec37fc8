/*
 * Drives the monster's hiding from touch to coming out and checks the state left in components,
 * interface, camera and trace events. The fixture loads the scene, a test moves the monster into
 * the wardrobe and lets physics report the touch, then calls the updates it needs by hand, so one
 * stage can be checked before the next runs. One angry mob is enough to refuse a touch, while the
 * tap button gets past that. Parameterised suites cover refusal and the hide delayed until calm
 * returns, and the last test does without the fixture to check a failing set-up.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "player/hiding_scene.h"

namespace {

using namespace Orvane;

class Hiding : public hiding_test::HidingScene {
public:
    // The base constructor has built the scene and both recorders below are already listening when
    // this body runs, so events sent during loading would be recorded too.
    Hiding() { load(); }
    testing_support::TraceRecorder hideTrace{engine, "hide"};
    testing_support::TraceRecorder appearTrace{engine, "appear"};
};

TEST_F(Hiding, LoadingListsTheMonsterAndHidesItsMarkerAndDisc) {
    ASSERT_EQ(game->HideableList.size(), 1u);
    EXPECT_EQ(game->HideableList[0].get(), hideable);
    EXPECT_FALSE(radiusSprite->activeSelf());
    EXPECT_FALSE(radiusDraw->gameObject().activeSelf());
    // The fixture sets neither the angle nor the distance on the disc, so both values must come
    // from loading.
    EXPECT_FLOAT_EQ(radiusDraw->_visionAngle, 360);
    EXPECT_FLOAT_EQ(radiusDraw->_visionDistance, 3) << "a full circle of ScareRadius";
    EXPECT_EQ(game->TapToHideButton.get(), tapToHide);
    EXPECT_FALSE(tapToHide->gameObject().activeSelf());
    EXPECT_EQ(game->ScareScreen.get(), scareScreen);
    EXPECT_FALSE(scareScreen->gameObject().activeSelf());
    EXPECT_FALSE(hideable->IsHiding);
}

TEST_F(Hiding, TouchingAnIntactPlaceHidesTheMonsterInAPuff) {
    // The x of 0.3 is off the wardrobe's centre line, so the checks can tell the monster's spot,
    // which the puff takes, from the place's x of 0, which the disc takes.
    monster->transform().setPosition({0.3f, 0, 2.6f});
    frames(2);

    EXPECT_TRUE(hideable->IsHiding);
    EXPECT_TRUE(hideable->IsTouchingHidePlace);
    EXPECT_EQ(hideable->TouchingHidePlace.get(), wardrobe.place);
    EXPECT_EQ(hideable->HidingPlace.get(), wardrobe.place);
    EXPECT_TRUE(wardrobe.place->IsHighlighted);
    EXPECT_FALSE(monsterObject->activeSelf());
    EXPECT_EQ(monsterObject->transform().position(), (host::Vec3{0.3f, 0, 2.6f}))
        << "it keeps the spot where it touched the place";

    EXPECT_EQ(poof->transform().parent(), nullptr) << "the puff stays behind as a root";
    EXPECT_EQ(poof->transform().position(), (host::Vec3{0.3f, 0, 2.6f}));
    EXPECT_TRUE(poof->isPlaying());

    EXPECT_TRUE(scareScreen->gameObject().activeSelf());
    EXPECT_FALSE(slider->gameObject().activeSelf());
    EXPECT_FALSE(tapToHide->gameObject().activeSelf());
    EXPECT_FALSE(joystick->gameObject().activeSelf());
    EXPECT_TRUE(game->ShouldReloadJoystick);
    // The pause button is child 0 of the panel, so the joystick's place is 1; it is noted for
    // putting a fresh joystick back in the same spot.
    EXPECT_EQ(game->JoystickSiblingIndex, 1);

    host::Transform& disc = radiusDraw->transform();
    EXPECT_EQ(disc.parent(), nullptr);
    EXPECT_TRUE(disc.gameObject().activeSelf());
    EXPECT_EQ(disc.position(), (host::Vec3{0, 0.05f, 4}))
        << "centred on the place's x and z, at the disc's own height";

    ASSERT_EQ(hideTrace.events.size(), 1u);
    EXPECT_EQ(hideTrace.events[0].value("place", ""), "/Wardrobe");
}

TEST_F(Hiding, ThePuffIsHeardOnlyWithTheSoundOn) {
    // The flag is read when the puff plays. The trace is never emptied, so the single event at the
    // end also proves that the silent hide added none.
    player->IsSoundOn = false;
    hideInWardrobe();
    EXPECT_TRUE(soundTrace.events.empty());
    player->IsSoundOn = true;
    // Sets the request to come out directly, without the scare, and the next update of the appear
    // system acts on it.
    hideable->IsAppearing = true;
    appear->OnUpdate();
    ASSERT_EQ(soundTrace.events.size(), 1u);
    EXPECT_EQ(soundTrace.events[0].value("clip", ""), "puff");
}

// One reason to refuse per case: a single flag is set in each of the values below, so a failure
// points at the rule that broke.
struct RefusalCase {
    const char* name;
    bool wrecked;
    bool mobAngry;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds the parameter to a fixture that already derives from ::testing::Test,
// which TestWithParam would bring in a second time.
class HidingRefused : public Hiding, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(HidingRefused, TheTouchIsNotedButTheMonsterStaysOutside) {
    const RefusalCase& c = GetParam();
    if (c.wrecked) wardrobe.place->DestroyPlace();
    // The calm mob is listed first, so in the angry case the check has to look past the first
    // entry to find the angry one. Both stand 8 m to the side, clear of the wardrobe.
    addMob("Calm", {8, 0, 0});
    addMob("Grumpy", {-8, 0, 0})->IsAngry = c.mobAngry;
    touchWardrobe();

    EXPECT_TRUE(hideable->IsTouchingHidePlace);
    EXPECT_EQ(hideable->TouchingHidePlace.get(), wardrobe.place);
    EXPECT_FALSE(hideable->IsHiding);
    EXPECT_TRUE(monsterObject->activeSelf());
    EXPECT_FALSE(wardrobe.place->IsHighlighted);
    EXPECT_TRUE(hideTrace.events.empty());
}

// The lambda turns the case name into the test's suffix, which is why the names hold letters
// alone: GoogleTest does not accept spaces or punctuation there.
INSTANTIATE_TEST_SUITE_P(Cases, HidingRefused,
                         ::testing::Values(RefusalCase{"AWreckedPlace", true, false},
                                           RefusalCase{"WhileAMobIsAngry", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The expected result, hides, is true just when neither of the other two flags is set; either one
// alone is enough to cancel the delayed hide.
struct CalmCase {
    const char* name;
    bool walksOut;  // leaves the place before the anger ends
    bool wrecked;   // the place is wrecked before the anger ends
    bool hides;
};

void PrintTo(const CalmCase& c, std::ostream* os) {
    *os << c.name;
}

class HidingWhenCalm : public Hiding, public ::testing::WithParamInterface<CalmCase> {};

// Nobody hides while someone is angry; a monster still standing in the place when the anger
// ends hides then, and is told why it waits meanwhile.
TEST_P(HidingWhenCalm, ARefusedTouchHidesOnceNobodyIsAngryIfTheMonsterStillStandsThere) {
    const CalmCase& c = GetParam();
    auto* hint = scene().createObject("AngryHint");
    // Starts off, so finding it active later shows that the update switched it on.
    hint->setActive(false);
    auto* calm = addSystem<CalmHideSystem>();
    calm->_angryHint = hint;
    calm->OnInit();
    PeacefulMobComponent* grumpy = addMob("Grumpy", {-8, 0, 0});
    grumpy->IsAngry = true;
    touchWardrobe();
    calm->OnUpdate();
    ASSERT_FALSE(hideable->IsHiding);
    EXPECT_TRUE(hint->activeSelf()) << "the hint says why nothing happens";

    if (c.walksOut) {
        // Back to 4 m from the wardrobe; the frames that follow let physics report that the
        // monster has left.
        monster->transform().setPosition({0, 0, 0});
        frames(2);
    }
    if (c.wrecked) wardrobe.place->DestroyPlace();
    // Updates once more while the mob is still angry, to show that walking out or a wrecked place
    // does not itself let the monster hide.
    calm->OnUpdate();
    EXPECT_FALSE(hideable->IsHiding) << "still angry";

    grumpy->IsAngry = false;
    // The monster has not moved since the last update, so a hide here comes from the calm alone
    // and not from a new touch.
    calm->OnUpdate();
    EXPECT_EQ(hideable->IsHiding, c.hides);
    EXPECT_EQ(hideTrace.events.size(), c.hides ? 1u : 0u);
    EXPECT_FALSE(hint->activeSelf());
    if (c.hides) {
        EXPECT_EQ(hideable->HidingPlace.get(), wardrobe.place);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HidingWhenCalm,
                         ::testing::Values(CalmCase{"StillInside", false, false, true},
                                           CalmCase{"WalkedOut", true, false, false},
                                           CalmCase{"PlaceWrecked", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// While the monster hides, the camera keeps the room above the scare controls and steps back;
// once the scare is tapped the controls go, and the walking camera comes back with them (a
// scare's jump plays a second before the monster is out: no empty band under the room).
TEST_F(Hiding, TheCameraStepsBackAndKeepsTheRoomAboveTheControlsWhileTheMonsterHides) {
    auto* rig = scene().createObject("VirtualCamera")->addComponent<host::render::VirtualCamera>();
    // These are the resting offsets, set before OnInit; the checks after the tap expect exactly
    // them back.
    rig->followOffset = {0, 16, -10};
    rig->lookAtOffset = {0, 0, 1};
    auto* view = addSystem<HidingViewSystem>();
    view->_bottomInset = 0.35f;
    view->_stepBack = 1.5f;
    view->OnInit();

    hideInWardrobe();
    view->OnUpdate();
    EXPECT_FLOAT_EQ(rig->confineBottomInset, 0.35f);
    // The 1.5 step back comes off the z of both offsets, -10 to -11.5 and 1 to -0.5, so the camera
    // slides back without changing its angle.
    EXPECT_EQ(rig->followOffset, (host::Vec3{0, 16, -11.5f}));
    EXPECT_EQ(rig->lookAtOffset, (host::Vec3{0, 0, -0.5f}));

    tapScare();
    // The monster still counts as hiding here, so the view can't go by IsHiding alone to decide
    // when to return.
    view->OnUpdate();
    ASSERT_TRUE(hideable->IsHiding) << "still inside until the next frame's coming out";
    EXPECT_FLOAT_EQ(rig->confineBottomInset, 0);
    EXPECT_EQ(rig->followOffset, (host::Vec3{0, 16, -10}));
    EXPECT_EQ(rig->lookAtOffset, (host::Vec3{0, 0, 1}));

    appear->OnUpdate();
    view->OnUpdate();
    EXPECT_FALSE(hideable->IsHiding);
    EXPECT_FLOAT_EQ(rig->confineBottomInset, 0);
    EXPECT_EQ(rig->followOffset, (host::Vec3{0, 16, -10}));
}

TEST_F(Hiding, LeavingAPlaceOutsideClearsItsHighlightAndHidesTheTapButton) {
    // The anger keeps the monster outside, since a monster that hides is switched off and could
    // not walk away again.
    addMob("Grumpy", {-8, 0, 0})->IsAngry = true;
    touchWardrobe();
    // The refused touch sets neither the highlight nor the button, so both are switched on by hand
    // to give the leaving something to clear.
    wardrobe.place->IsHighlighted = true;
    tapToHide->gameObject().setActive(true);

    monster->transform().setPosition({0, 0, 0});
    frames(2);
    EXPECT_FALSE(hideable->IsTouchingHidePlace);
    EXPECT_EQ(hideable->TouchingHidePlace.get(), wardrobe.place) << "kept after leaving";
    EXPECT_FALSE(wardrobe.place->IsHighlighted);
    EXPECT_FALSE(tapToHide->gameObject().activeSelf());
}

TEST_F(Hiding, ComingOutStandsAtTheExitAtItsOwnHeightFacingTheExitsWay) {
    // The monster's height of 0.25 differs from the exit's 0.4, so the check can tell which of the
    // two is kept.
    monster->transform().setPosition({0.3f, 0.25f, 2.6f});
    frames(2);
    ASSERT_TRUE(hideable->IsHiding);
    // Added to the wardrobe's position (0, 0, 4) this is (0.5, 0.4, 2.4); the monster takes x and
    // z from it and keeps its own y, giving (0.5, 0.25, 2.4).
    wardrobe.exit->transform().setLocalPosition({0.5f, 0.4f, -1.6f});
    hideable->IsAppearing = true;
    appear->OnUpdate();

    EXPECT_FALSE(hideable->IsHiding);
    EXPECT_FALSE(hideable->IsAppearing);
    EXPECT_TRUE(monsterObject->activeSelf());
    EXPECT_EQ(monster->transform().position(), (host::Vec3{0.5f, 0.25f, 2.4f}));
    EXPECT_NEAR(monster->transform().eulerAngles().y, 180, 1e-3f);
    EXPECT_FALSE(wardrobe.place->IsHighlighted);
    EXPECT_FALSE(radiusSprite->activeSelf());
    EXPECT_FALSE(radiusDraw->gameObject().activeSelf());
    EXPECT_EQ(poof->transform().position(), (host::Vec3{0.5f, 0.25f, 2.4f}));
    EXPECT_TRUE(poof->isPlaying());
    EXPECT_TRUE(joystick->gameObject().activeSelf());
    EXPECT_TRUE(game->ShouldReloadJoystick) << "the fresh joystick is the movement's to make";
    EXPECT_EQ(hideable->HidingPlace.get(), wardrobe.place) << "kept after coming out";
    ASSERT_EQ(appearTrace.events.size(), 1u);

    // Out of the trigger volume: coming out does not hide it again.
    frames(2);
    EXPECT_FALSE(hideable->IsHiding);
}

TEST_F(Hiding, TheTapToHideButtonHidesWithoutConditionsInThePlaceLastTouched) {
    addMob("Grumpy", {-8, 0, 0})->IsAngry = true;
    // Called straight after loading, with no touch so far; it must do nothing, neither hide nor
    // fail.
    tapToHide->TapToHideButtonTapped();
    EXPECT_FALSE(hideable->IsHiding) << "no place touched yet: nowhere to hide";

    touchWardrobe();
    ASSERT_FALSE(hideable->IsHiding);
    // Goes through the real click this time, so it also proves that the button is wired to the
    // handler.
    tapToHide->gameObject().getComponent<host::ui::Button>()->invokeClick();
    EXPECT_TRUE(hideable->IsHiding) << "even with a mob angry";
    EXPECT_EQ(hideable->HidingPlace.get(), wardrobe.place);
}

TEST_F(Hiding, TheTapToHideButtonPopsWhenItAppears) {
    tapToHide->_scalePunch = {0.3f, 0.3f, 0};
    tapToHide->_scaleDuration = 0.4f;
    tapToHide->_rotationPunch = {0, 0, 15};
    tapToHide->_rotationDuration = 0.4f;
    tapToHide->Appear();
    EXPECT_TRUE(tweens.isTweening(tapToHide->transform()));
    float biggest = 0, turned = 0;
    // A punch swings back and forth, so a single frame could catch it near rest; the largest
    // values over twelve frames are kept instead.
    for (int i = 0; i < 12; ++i) {
        frames();
        biggest = std::max(biggest, tapToHide->transform().localScale().x - 1);
        const float z = tapToHide->transform().localEulerAngles().z;
        // Euler angles may come back in the range 0 to 360, where a turn of -5 reads as 355;
        // taking the smaller of 355 and 5 gives the true size of the turn.
        turned = std::max(turned, std::min(z, 360 - z));
    }
    EXPECT_GT(biggest, 0.05f);
    EXPECT_GT(turned, 1.0f);
    // Enough further frames for both 0.4 s tweens to end, after which the scale has to be exactly
    // one again.
    frames(30);
    EXPECT_FALSE(tweens.isTweening(tapToHide->transform()));
    EXPECT_EQ(tapToHide->transform().localScale(), host::Vec3::one());
}

// Uses no fixture, because the fixture always gives the monster its disc. Registration therefore
// has to be called here, before the components are made.
TEST(HideableLoading, AMonsterWithoutItsDiscSaysSo) {
    gameplay_test::registerOnce();
    host::log::Capture log;
    host::Engine engine;
    auto* h = engine.scene().createObject("Monster")->addComponent<HideableComponent>();
    h->_poofParticles =
        engine.scene().createObject("Poof")->addComponent<host::render::ParticleSystem>();
    // The puff and the marker are set, so the disc is the one reference of the three still missing
    // when InitializeVariables() runs.
    h->RadiusSprite = engine.scene().createObject("RadiusSprite");
    try {
        h->InitializeVariables();
        // Reached when nothing was thrown; FAIL returns from the test, it does not throw into the
        // catch below.
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        // The type of the error is not enough: its text has to name the missing field, so that
        // whoever sets up the scene knows what to fill in.
        EXPECT_NE(std::string(e.what()).find("RadiusDraw"), std::string::npos) << e.what();
    }
}

}  // namespace
