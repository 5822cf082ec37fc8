/*
 * Tests how a person of the house reacts: fleeing, being scared and passing out, and getting angry
 * and wrecking a hide place. Most tests make people and places, call loadMobs to bind them, then
 * start a reaction and follow its flags, agent, animator and icon. Reactions share the wander
 * component, which is blocked while one lasts, and the agent, whose speed and stop flag they
 * change. An angry mob passes through several steps: the system picks a place, the end of the
 * angry animation sends the mob off, contact wrecks the place, and the end of the destroy
 * animation lets it wander again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/tween/tween_service.h"
#include "mob_world.h"
#include "mobs/mob_animation_behaviours.h"
#include "mobs/peaceful_mob_angry_system.h"
#include "support/trace_recorder.h"

namespace {

using namespace Orvane;
using host::Vec3;
using mobs_test::MobWorld;

// Short ways to a mob's animator and icon; both need the part to be there, as they dereference
// without a check.
class Reactions : public MobWorld {
public:
    host::anim::Animator& animator(PeacefulMobComponent* mob) {
        return *mob->getComponent<host::anim::Animator>();
    }
    host::ui::Image& icon(PeacefulMobComponent* mob) {
        return *mob->_emotionComponent->_emotionImage;
    }
    // Compares the sprite by pointer as well as the active flag, so a wrong icon and a hidden one
    // both fail.
    bool iconShows(PeacefulMobComponent* mob, const std::shared_ptr<host::ui::Sprite>& s) {
        return icon(mob).gameObject().activeSelf() && icon(mob).sprite == s;
    }
};

TEST_F(Reactions, LoadingBindsEachMobsPartsAndResetsItsFlags) {
    auto* mob = person({0, 0, 0});
    // All flags start out true, so the checks below fail if loading leaves even one untouched.
    mob->IsAngry = mob->IsScared = mob->IsGoToDestroy = mob->IsBecameAngry = true;
    // Set before loadMobs, because loading copies it into the mob's own _isSoundOn.
    player->IsSoundOn = true;
    loadMobs();
    ASSERT_EQ(game->PeacefulMobList.size(), 1u);
    EXPECT_EQ(mob->NavigationAgent.get(), mob->getComponent<host::nav::NavigationAgent>());
    EXPECT_EQ(mob->AnimComponent.get(), mob->getComponent<PeacefulMobAnimComponent>());
    EXPECT_EQ(mob->VisabilityComponent.get(), mob->getComponent<VisabilityComponent>());
    EXPECT_EQ(mob->RandomMovementComponent.get(), mob->getComponent<RandomMovementComponent>());
    EXPECT_TRUE(mob->PhysicsBody->isKinematic);
    // The walking speed is read from the agent, which person() set to 2; flights later go back to
    // it.
    EXPECT_FLOAT_EQ(mob->_walkSpeed, 2);
    EXPECT_TRUE(mob->_isSoundOn);
    EXPECT_FALSE(mob->IsAngry || mob->IsScared || mob->IsGoToDestroy || mob->IsBecameAngry);
    EXPECT_FALSE(icon(mob).gameObject().activeSelf());
}

TEST_F(Reactions, AMobWithoutItsPartsSaysWhichIsMissing) {
    auto* o = scene().createObject("Bare");
    // The agent is present, so the error has to be about the next part the mob needs, and it must
    // give the object's path.
    o->addComponent<host::nav::NavigationAgent>();
    auto* mob = o->addComponent<PeacefulMobComponent>();
    try {
        mob->InitializeVariables();
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("RandomMovementComponent"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("/Bare"), std::string::npos);
    }
}

TEST_F(Reactions, AFlightFreesThePointRunsAndEndsWhereverTheAgentStops) {
    auto* held = point({3, 0, 0});
    auto* mob = person({0, 0, 0});
    loadMobs();
    RandomMovementComponent& wander = *mob->RandomMovementComponent;
    // Ends the first wait by hand, so the mob can take the point without stepping through that
    // wait.
    wander._isWaiting = false;
    wander.StartMoving(held);
    ASSERT_TRUE(held->IsOccupied());

    mob->StartRunning({0, 0, 8});
    EXPECT_FALSE(held->IsOccupied()) << "free for the others at once";
    EXPECT_TRUE(wander.IsMovingBlocked());
    EXPECT_TRUE(mob->IsRunning());
    EXPECT_FLOAT_EQ(mob->NavigationAgent->speed, 5);
    EXPECT_TRUE(animator(mob).getBool("run"));
    EXPECT_FALSE(animator(mob).getBool("walk"));
    EXPECT_TRUE(iconShows(mob, spottedSprite)) << "it noticed the monster";

    frames();
    ASSERT_TRUE(mob->IsRunning());
    const Vec3 before = mob->transform().position();
    EXPECT_GT(before.z, 0) << "on its way";
    // At 5 m/s one frame covers about 1.25 m, so the mob is far from the point 8 m away. Stopping
    // the agent here shows that a flight ends when the agent stops, not when it arrives.
    mob->NavigationAgent->isStopped = true;  // held short of the flight point
    frames();
    EXPECT_FALSE(mob->IsRunning());
    EXPECT_LT(mob->transform().position().z, 7);
    EXPECT_FLOAT_EQ(mob->NavigationAgent->speed, 2) << "walking speed again";
    EXPECT_FALSE(animator(mob).getBool("run"));
    EXPECT_FALSE(wander.IsMovingBlocked());
    // No waiting time follows a flight, unlike the pause after an ordinary walk to a point.
    EXPECT_TRUE(wander.IsReadyToMove()) << "asks for a new point at once";
}

TEST_F(Reactions, AScareDuringAFlightKeepsTheMobFromWanderingAgain) {
    auto* mob = person({0, 0, 0});
    loadMobs();
    mob->StartRunning({0, 0, 8});
    frames();
    // Being scared switches the agent off, which also ends the flight. The end of a flight
    // normally unblocks wandering, so this guards the case where it must not.
    mob->BecomeScared();
    frames(2);
    EXPECT_FALSE(mob->IsRunning()) << "the flight is over";
    EXPECT_TRUE(mob->RandomMovementComponent->IsMovingBlocked());
    EXPECT_TRUE(mob->IsScared);
}

TEST_F(Reactions, AScaredMobStandsStillAndPassesOutWhenTold) {
    auto* held = point({3, 0, 0});
    auto* mob = person({0, 0, 0});
    loadMobs();
    mob->RandomMovementComponent->_isWaiting = false;
    mob->RandomMovementComponent->StartMoving(held);
    // Marked angry first, so that the check below shows the scare clearing it.
    mob->IsAngry = true;

    mob->BecomeScared();
    // No frame has run since the call, so the animator has not used up the trigger yet.
    EXPECT_TRUE(animator(mob).isTriggerSet("scared"));
    EXPECT_TRUE(mob->RandomMovementComponent->IsMovingBlocked());
    EXPECT_FALSE(mob->NavigationAgent->enabled());
    EXPECT_FALSE(mob->IsAngry);
    EXPECT_TRUE(mob->IsScared);
    EXPECT_TRUE(iconShows(mob, scarySprite));
    EXPECT_TRUE(held->IsOccupied()) << "until it passes out";

    // Moves the clock on, so the start time checked after PassOut can only come from the second
    // icon and not from the scare.
    frames();
    mob->PassOut();
    EXPECT_TRUE(animator(mob).isTriggerSet("coma"));
    EXPECT_FALSE(mob->getComponent<host::physics::Collider>()->enabled());
    EXPECT_FALSE(mob->VisabilityComponent->_visionDrawComponent->gameObject().activeSelf());
    EXPECT_FALSE(mob->VisabilityComponent->_feelDrawComponent->gameObject().activeSelf());
    EXPECT_FALSE(held->IsOccupied());
    EXPECT_TRUE(iconShows(mob, passOutSprite));
    EXPECT_FLOAT_EQ(mob->_emotionComponent->_startEmotionTime, now()) << "a fresh timer";
    EXPECT_TRUE(mob->IsPassedOut());
}

struct TurnCase {
    const char* name;
    float targetAngle;  // degrees from the mob's forward, at the mob's height
    float wantSeconds;  // the yaw reading over 180 degrees per second
};

class ReactionsTurn : public Reactions, public ::testing::WithParamInterface<TurnCase> {};

// The yaw reading runs from 0 to 360 degrees, so a target slightly to the left reads as nearly a
// full turn: -30 becomes 330 and takes 330 / 180 = 1.83 s, where +30 takes 0.17 s.
TEST_P(ReactionsTurn, TurnsToTheScareOverTheYawReadingOverTheAngularSpeed) {
    auto* mob = person({0, 0, 0});
    loadMobs();
    mob->BecomeScared();
    auto* scare = scene().createObject("Scare");
    const float r = GetParam().targetAngle * host::kDeg2Rad;
    // A point 2 m away in the wanted direction: 30 degrees gives about (1, 0, 1.73).
    scare->transform().setPosition({2 * std::sin(r), 0, 2 * std::cos(r)});
    mob->RotateToTransform(scare->transform());
    EXPECT_FALSE(mob->NavigationAgent->updateRotation);

    const float seconds = GetParam().wantSeconds;
    // The two steps bracket the expected end by 0.05 s on each side. For 30 degrees the clock
    // stands at 0.117 s, then at 0.217 s, around the end at 0.167 s.
    engine.step(seconds - 0.05f);
    EXPECT_FALSE(mob->NavigationAgent->updateRotation) << "still turning";
    engine.step(0.1f);
    EXPECT_TRUE(mob->NavigationAgent->updateRotation) << "rotation updates back on";
    // Only the final direction is compared, so the left case passes at -30 degrees however long
    // the turn took.
    const Vec3 facing = mob->transform().forward();
    EXPECT_NEAR(facing.x, std::sin(r), 1e-3f);
    EXPECT_NEAR(facing.z, std::cos(r), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Turns, ReactionsTurn,
                         ::testing::Values(TurnCase{"ThirtyToTheRight", 30, 30.0f / 180},
                                           TurnCase{"ThirtyToTheLeftTakesTheLongReading", -30,
                                                    330.0f / 180},
                                           TurnCase{"BehindIt", 180, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Reactions, AnAngryMobStandsShoutsThenWalksToItsTargetAndWrecksIt) {
    // Made before the mob gets angry, so that the shout is among the recorded events.
    testing_support::TraceRecorder sounds{engine, "sound"};
    auto* held = point({-3, 0, 0});
    auto* mob = person({0, 0, 0});
    auto* place = hidePlace({0, 0, 4});
    loadMobs();
    mob->RandomMovementComponent->_isWaiting = false;
    mob->RandomMovementComponent->StartMoving(held);
    // The place is checked for both settings after the wreck, so these values have to reach it on
    // the way.
    player->IsSoundOn = true;
    player->IsVibroOn = true;
    mob->IsAngry = true;

    // Called by hand, with no frame run: the target is chosen at once and the angry trigger can
    // still be seen set.
    addSystem<PeacefulMobAngrySystem>()->OnUpdate();
    EXPECT_TRUE(mob->RandomMovementComponent->IsMovingBlocked());
    EXPECT_EQ(mob->hidePlaceToDestroy.get(), place);
    EXPECT_TRUE(animator(mob).isTriggerSet("angry"));
    EXPECT_TRUE(mob->IsBecameAngry);
    EXPECT_TRUE(mob->NavigationAgent->isStopped);
    EXPECT_TRUE(place->ShouldBeDestroyed);
    EXPECT_TRUE(iconShows(mob, angrySprite));
    ASSERT_EQ(sounds.events.size(), 1u);
    EXPECT_EQ(sounds.events[0].value("clip", ""), "angry");
    EXPECT_TRUE(held->IsOccupied()) << "kept until the mob wanders again";

    frames(2);
    EXPECT_FALSE(mob->IsGoToDestroy) << "still shouting";
    frames();  // the angry animation (0.5 s) is over
    // Leaving the angry state is what sends the mob off; until then the agent stays stopped and
    // has no use for a destination.
    EXPECT_TRUE(mob->IsGoToDestroy);
    EXPECT_FALSE(mob->NavigationAgent->isStopped);
    EXPECT_EQ(mob->NavigationAgent->destination(), place->transform().position());

    // The guard keeps a mob that never arrives from hanging the test. At 2 m/s the 4 m walk takes
    // about 2 s, or 8 frames, so 40 leave ample room.
    int guard = 0;
    while (!place->IsDestroyed && ++guard < 40) frames();
    ASSERT_TRUE(place->IsDestroyed) << "walked into its target";
    EXPECT_TRUE(place->_isVibroOn);
    EXPECT_TRUE(place->_isSoundOn);
    // The contact may come before or after the animator's turn within a frame, so the trigger may
    // be still waiting or already used.
    EXPECT_TRUE(animator(mob).currentState() == "destroy" || animator(mob).isTriggerSet("destroy"));
    EXPECT_TRUE(mob->NavigationAgent->isStopped);

    guard = 0;
    while (mob->IsAngry && ++guard < 10) frames();
    EXPECT_FALSE(mob->IsAngry || mob->IsBecameAngry || mob->IsGoToDestroy) << "wandering again";
    EXPECT_FALSE(mob->RandomMovementComponent->IsMovingBlocked());
    // The mob wanders again only now, which is also when it can give up the point it held through
    // its anger.
    EXPECT_TRUE(mob->RandomMovementComponent->IsReadyToMove());
    EXPECT_FALSE(mob->NavigationAgent->isStopped);
}

TEST_F(Reactions, AMobAlreadyInItsTargetsVolumeWrecksItAsItSetsOut) {
    auto* mob = person({0, 0, 0});
    auto* place = hidePlace({0, 0, 1.4f});
    // Centred on z = 1.4, a 3 m box reaches from -0.1 to 2.9 and so covers the mob at the origin.
    // The obstacle keeps its 1 m size, from 0.9 to 1.9, so the mob does not stand inside the
    // carved area.
    place->getComponent<host::physics::BoxCollider>()->size = {3, 1, 3};  // reaches the mob
    loadMobs();
    // The contact begins here, while the mob is calm. It will not begin again later, so setting
    // out has to check for a target already touched.
    frames();
    ASSERT_FALSE(place->IsDestroyed) << "touching while calm does nothing";
    mob->IsAngry = true;
    addSystem<PeacefulMobAngrySystem>()->OnUpdate();
    ASSERT_EQ(mob->hidePlaceToDestroy.get(), place);
    int guard = 0;
    while (!mob->IsGoToDestroy && ++guard < 8) frames();
    // Setting out and wrecking happen in the same step here, so the loop above ends with the place
    // already destroyed.
    EXPECT_TRUE(place->IsDestroyed) << "no new contact comes: the wreck starts as it sets out";
    EXPECT_TRUE(mob->NavigationAgent->isStopped);
    guard = 0;
    while (mob->IsAngry && ++guard < 8) frames();
    EXPECT_FALSE(mob->IsAngry || mob->IsGoToDestroy) << "wandering again";
}

TEST_F(Reactions, ContactsOtherThanTheTargetWhileAngryDoNothing) {
    auto* mob = person({0, 0, 0});
    auto* target = hidePlace({0, 0, 5}, "Target");
    auto* other = hidePlace({3, 0, 0}, "Other");
    loadMobs();
    mob->IsAngry = true;
    mob->BecomeAngry(target);
    // The contacts are handed over directly, with no walking and no physics step, so only the
    // mob's own choice between the two places is tested.
    mob->onTriggerEnter(*other->getComponent<host::physics::Collider>());
    EXPECT_FALSE(other->IsDestroyed);
    EXPECT_FALSE(target->IsDestroyed);
    mob->onTriggerEnter(*target->getComponent<host::physics::Collider>());
    EXPECT_TRUE(target->IsDestroyed);
}

TEST_F(Reactions, AScaredMobDoesNotWreckItsFormerTarget) {
    auto* mob = person({0, 0, 0});
    auto* target = hidePlace({0, 0, 5});
    loadMobs();
    mob->IsAngry = true;
    mob->BecomeAngry(target);
    mob->BecomeScared();
    // BecomeScared has cleared the flag, and a calm mob would ignore the contact anyway. Setting
    // it again leaves the scare as the only reason to do nothing.
    mob->IsAngry = true;  // even if it were marked again, a scared mob wrecks nothing
    mob->onTriggerEnter(*target->getComponent<host::physics::Collider>());
    EXPECT_FALSE(target->IsDestroyed);
}

TEST_F(Reactions, WithSoundOffBecomingAngryPlaysNothing) {
    testing_support::TraceRecorder sounds{engine, "sound"};
    auto* mob = person({0, 0, 0});
    auto* place = hidePlace({0, 0, 5});
    loadMobs();
    // Comes after loadMobs, which would overwrite the mob's setting with the player's.
    mob->SetIsSoundOn(false);
    mob->IsAngry = true;
    mob->BecomeAngry(place);
    EXPECT_TRUE(sounds.events.empty());
    // Only the sound is left out: the rest of the reaction still goes ahead.
    EXPECT_TRUE(mob->IsBecameAngry);
}

TEST_F(Reactions, BecomingAngryWithNoPlaceOnlyDropsTheAnger) {
    auto* mob = person({0, 0, 0});
    loadMobs();
    mob->IsAngry = true;
    // Null is a valid argument, for when there is no place to wreck. The mob must then be left
    // unblocked and without an icon, or it would stand still for good.
    mob->BecomeAngry(nullptr);
    EXPECT_FALSE(mob->IsAngry);
    EXPECT_FALSE(mob->IsBecameAngry);
    EXPECT_FALSE(mob->RandomMovementComponent->IsMovingBlocked());
    EXPECT_FALSE(icon(mob).gameObject().activeSelf());
}

TEST_F(Reactions, TheBehavioursFindTheMobOnceAndCallItOnEveryExit) {
    auto* mob = person({0, 0, 0});
    auto* place = hidePlace({0, 0, 5});
    loadMobs();
    mob->IsAngry = true;
    mob->BecomeAngry(place);
    AngryAnimationEndsBehaviour angryEnd;
    // Calls the exit by hand on a behaviour of the test's own. The first call looks the mob up
    // through the animator and keeps it for later exits.
    angryEnd.onStateExit(animator(mob), "angry");
    EXPECT_TRUE(angryEnd.didGetMobComponent);
    EXPECT_EQ(angryEnd.mobComponent.get(), mob);
    EXPECT_TRUE(mob->IsGoToDestroy);
    // Cleared so that the second exit has something to set; otherwise the check would pass on the
    // first call's result.
    mob->IsGoToDestroy = false;
    angryEnd.onStateExit(animator(mob), "angry");
    EXPECT_TRUE(mob->IsGoToDestroy) << "called again on the next exit";

    DestroyAnimationEndBehaviour destroyEnd;
    destroyEnd.onStateExit(animator(mob), "destroy");
    // The end of the destroy animation clears all three flags of the anger together, leaving the
    // mob ready for another round.
    EXPECT_FALSE(mob->IsGoToDestroy || mob->IsAngry || mob->IsBecameAngry);

    auto made = std::make_unique<host::anim::Animator>();
    // The set-up is complete, so the missing mob is the only thing that can make the exit throw.
    made->setup = mobs_test::personSetup();
    auto* other = made.get();
    scene().createObject("Stranger")->addComponent(std::move(made));  // no mob on it
    DestroyAnimationEndBehaviour lost;
    EXPECT_THROW(lost.onStateExit(*other, "destroy"), std::runtime_error);
}

}  // namespace
