/*
 * Runs the mob systems one at a time against a small world and checks what a single pass changes.
 * A fixture adds its system, the test creates people, hide places or points, and loadMobs has to
 * come after the mobs exist and before the system is called. Most tests then call OnUpdate or
 * OnFixedUpdate by hand, so effects can be pinned to one pass; engine frames run only where
 * carving, sounds or fading need them. Tests of random choices copy or reseed the engine's
 * generator to predict its draws.
 */
#include <gtest/gtest.h>

#include "host/ui/rect_transform.h"
#include "mob_world.h"
#include "mobs/mobs_animation_systems.h"
#include "mobs/mobs_vision_system.h"
#include "mobs/peaceful_mob_angry_system.h"
#include "mobs/random_destination_removing_system.h"
#include "mobs/spotted_cue.h"
#include "support/trace_recorder.h"

namespace {

using namespace Orvane;
using host::Vec3;
using mobs_test::MobWorld;

// ---------------------------------------------------------------------------------------
// Anger: choosing a target.

class Anger : public MobWorld {
public:
    Anger() { angry = addSystem<PeacefulMobAngrySystem>(); }
    PeacefulMobAngrySystem* angry = nullptr;
};

// Second is closer to Near (3 m) than First is (about 3.16 m), but First comes earlier in the list
// and claims it. Both are marked before the one update, so the claim must already count for the
// next mob in the same pass.
TEST_F(Anger, TwoMobsMarkedInOneFrameClaimDifferentPlacesInListOrder) {
    auto* first = person({0, 0, 0}, "First");
    auto* second = person({1, 0, 0}, "Second");
    auto* near = hidePlace({1, 0, 3}, "Near");
    auto* far = hidePlace({-5, 0, 5}, "Far");
    loadMobs();
    first->IsAngry = second->IsAngry = true;
    angry->OnUpdate();
    EXPECT_EQ(first->hidePlaceToDestroy.get(), near);
    EXPECT_EQ(second->hidePlaceToDestroy.get(), far) << "the nearer one was claimed first";
    EXPECT_TRUE(near->ShouldBeDestroyed && far->ShouldBeDestroyed);
    EXPECT_FALSE(near->NavMeshObstacle()->carving());
    EXPECT_FALSE(far->NavMeshObstacle()->carving());
    EXPECT_TRUE(first->IsBecameAngry && second->IsBecameAngry);
}

TEST_F(Anger, OfEquallyNearPlacesTheEarlierInTheListIsChosen) {
    auto* mob = person({0, 0, 0});
    // Farther stands first in the list at 6 m, so taking simply the first entry would fail. Left
    // and Right are both 3 m away, and the later one must not replace the earlier on a tie.
    hidePlace({0, 0, 6}, "Farther");
    auto* left = hidePlace({-3, 0, 0}, "Left");
    hidePlace({3, 0, 0}, "Right");
    loadMobs();
    mob->IsAngry = true;
    angry->OnUpdate();
    EXPECT_EQ(mob->hidePlaceToDestroy.get(), left);
}

TEST_F(Anger, WhenEveryPlaceIsClaimedTheAngerIsDropped) {
    auto* mob = person({0, 0, 0});
    auto* place = hidePlace({0, 0, 4});
    // The only place is claimed beforehand, which leaves the mob without a target.
    place->ShouldBeDestroyed = true;
    loadMobs();
    mob->IsAngry = true;
    angry->OnUpdate();
    EXPECT_FALSE(mob->IsAngry);
    EXPECT_FALSE(mob->IsBecameAngry);
    EXPECT_EQ(mob->hidePlaceToDestroy.get(), nullptr);
    EXPECT_TRUE(place->NavMeshObstacle()->carving()) << "nothing else changes";
    EXPECT_FALSE(mob->RandomMovementComponent->IsMovingBlocked());
}

TEST_F(Anger, ScaredMobsAndMobsAlreadySetOutAreLeftAlone) {
    auto* scared = person({0, 0, 0}, "Scared");
    auto* onItsWay = person({2, 0, 0}, "OnItsWay");
    auto* place = hidePlace({0, 0, 4});
    loadMobs();
    // Both mobs are angry, so only the second flag keeps them from choosing. The place staying
    // unclaimed shows that neither of them took it.
    scared->IsAngry = scared->IsScared = true;
    onItsWay->IsAngry = onItsWay->IsBecameAngry = true;
    angry->OnUpdate();
    EXPECT_FALSE(place->ShouldBeDestroyed);
    EXPECT_EQ(scared->hidePlaceToDestroy.get(), nullptr);
    EXPECT_EQ(onItsWay->hidePlaceToDestroy.get(), nullptr);
}

TEST_F(Anger, EveryMobTakesTheSwitchesEveryFrame) {
    auto* a = person({0, 0, 0}, "A");
    auto* b = person({2, 0, 0}, "B");
    loadMobs();
    for (bool on : {true, false}) {
        player->IsSoundOn = on;
        // Vibration is set opposite to sound, so copying one switch into the other would be
        // noticed. The second round shows that a value already copied is overwritten, and neither
        // mob needs to be angry for it.
        player->IsVibroOn = !on;
        angry->OnUpdate();
        for (auto* mob : {a, b}) {
            EXPECT_EQ(mob->_isSoundOn, on);
            EXPECT_EQ(mob->_isVibroOn, !on);
        }
    }
}

// What the copied switch means to the player: an angry mob is heard only with the sound on.
class AngerHeard : public Anger, public ::testing::WithParamInterface<bool> {};

TEST_P(AngerHeard, OnlyWithTheSoundOn) {
    // The recorder must exist before the update, or a sound started there would be missed.
    testing_support::TraceRecorder sounds{engine, "sound"};
    player->IsSoundOn = GetParam();
    auto* mob = person({0, 0, 0});
    hidePlace({0, 0, 4});
    loadMobs();
    mob->IsAngry = true;
    angry->OnUpdate();
    frames();
    // Without this check the sound-off case would also pass if the mob had never become angry.
    ASSERT_TRUE(mob->IsBecameAngry);
    int angrySounds = 0;
    // An event without a clip yields the empty default and adds 0; a match adds 1.
    for (auto& e : sounds.events) angrySounds += e.value("clip", "") == "angry";
    EXPECT_EQ(angrySounds, GetParam() ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Switch, AngerHeard, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SoundOn" : "SoundOff"; });

TEST_F(Anger, TheClaimedFootprintBecomesWalkableAtOnce) {
    auto* mob = person({0, 0, 0});
    auto* place = hidePlace({0, 0, 4}, "Place", {2, 1, 2});
    loadMobs();
    frames();  // the obstacle cuts the mesh
    host::nav::NavMeshHit hit;
    // The search radius of 0.2 is far less than the 1 m from the centre to the edge of a 2 m
    // footprint, so mesh beside the place cannot give a false hit.
    EXPECT_FALSE(nav.samplePosition({0, 0, 4}, hit, 0.2f)) << "carved out";
    mob->IsAngry = true;
    angry->OnUpdate();
    EXPECT_TRUE(nav.samplePosition({0, 0, 4}, hit, 0.2f)) << "walkable without another frame";
    EXPECT_EQ(mob->hidePlaceToDestroy.get(), place);
}

// ---------------------------------------------------------------------------------------
// Walk animation.

struct WalkCase {
    const char* name;
    const char* phase;  // "W", "M", "RM", "RW"
    bool blocked;
    bool goToDestroy;
    bool walkBefore;
    bool walkAfter;
};

class WalkFlag : public MobWorld, public ::testing::WithParamInterface<WalkCase> {};

// Exactly one of the four phase flags is set from the case's string. The animator starts from
// walkBefore, so a phase that leaves the flag alone can be told from one that writes it.
TEST_P(WalkFlag, FollowsTheWanderPhaseNotTheVelocity) {
    const WalkCase& c = GetParam();
    auto* mob = person({0, 0, 0});
    loadMobs();
    auto* system = addSystem<MobsMoveAnimationSystem>();
    RandomMovementComponent& w = *mob->RandomMovementComponent;
    const std::string phase = c.phase;
    w._isWaiting = phase == "W";
    w._isMoving = phase == "M";
    w._isReadyToMove = phase == "RM";
    w._isReadyToWait = phase == "RW";
    w._isMovingBlocked = c.blocked;
    mob->IsGoToDestroy = c.goToDestroy;
    auto* animator = mob->getComponent<host::anim::Animator>();
    animator->setBool("walk", c.walkBefore);
    system->OnUpdate();
    EXPECT_EQ(animator->getBool("walk"), c.walkAfter);
}

// Moving sets the flag and waiting clears it, while the two ready phases keep what was there;
// ReadyToMove is run from both values to prove that. Going to wreck a place wins over the phase:
// GoingToWreckWhileWaiting starts with false and ends with true although waiting alone would give
// false.
INSTANTIATE_TEST_SUITE_P(
    Phases, WalkFlag,
    ::testing::Values(WalkCase{"Moving", "M", false, false, false, true},
                      WalkCase{"MovingWhileBlocked", "M", true, false, false, true},
                      WalkCase{"Waiting", "W", false, false, true, false},
                      WalkCase{"ReadyToMoveKeepsOn", "RM", false, false, true, true},
                      WalkCase{"ReadyToMoveKeepsOff", "RM", false, false, false, false},
                      WalkCase{"ReadyToWaitKeepsOn", "RW", false, false, true, true},
                      WalkCase{"GoingToWreck", "RM", true, true, false, true},
                      WalkCase{"GoingToWreckWhileWaiting", "W", true, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Sight and feel each physics step.

class Vision : public MobWorld {
public:
    Vision() {
        vision = addSystem<MobsVisionSystem>();
        mob = person({0, 0, 0});
        loadMobs();
        // Straight ahead at 3 m is the default position; tests that need another one move the
        // monster and sync again.
        monsterObject->transform().setPosition({0, 0, 3});
        physics.syncTransforms();
    }
    MobsVisionSystem* vision = nullptr;
    PeacefulMobComponent* mob = nullptr;
};

TEST_F(Vision, AMobThatSeesTheMonsterFlees) {
    vision->OnFixedUpdate();
    EXPECT_TRUE(mob->IsRunning());
    EXPECT_FALSE(mob->IsAngry) << "seeing makes no one angry";
}

// Noticing is told apart from being scared: its own icon, a flash of the screen, a trace
// event naming the sense; a scare later shows the scary icon as before.
TEST_F(Vision, ANoticeHasItsOwnMarkAndFlashes) {
    auto spotted = std::make_shared<host::ui::Sprite>();
    mob->_emotionComponent->_spottedSprite = spotted;
    auto* flash = scene().createObject("Flash");
    flash->addComponent<host::ui::RectTransform>();
    auto& image = *flash->addComponent<host::ui::Image>();
    auto* cue = flash->addComponent<SpottedCue>();
    cue->_flashColor = {1, 0, 0, 0.4f};
    cue->_flashDuration = 0.5f;
    vision->_spottedCue = cue;
    std::vector<std::string> senses;
    // The listener is added before the pass, since the event is sent during it.
    engine.trace().listen([&](std::string_view type, const nlohmann::json& f) {
        if (type == "spotted") senses.push_back(f.value("object", "") + " " + f.value("sense", ""));
    });

    vision->OnFixedUpdate();
    EXPECT_EQ(mob->_emotionComponent->_emotionImage->sprite, spotted);
    EXPECT_FLOAT_EQ(image.color.a, 0.4f) << "the flash starts at its colour";
    // Comparing the whole list also demands that one notice sends exactly one event.
    EXPECT_EQ(senses, std::vector<std::string>{mob->gameObject().path() + " sight"});
    // The fade with a duration of 0.5 has to be over by the end of these frames for the alpha to
    // reach 0.
    frames(60);
    EXPECT_FLOAT_EQ(image.color.a, 0) << "and fades away";

    mob->BecomeScared();
    EXPECT_EQ(mob->_emotionComponent->_emotionImage->sprite, scarySprite);
}

TEST_F(Vision, AMobThatFeelsTheMonsterBehindItFlees) {
    // Behind the mob the monster is outside the sight cone, so the flight must come from feel.
    monsterObject->transform().setPosition({0, 0, -1});
    physics.syncTransforms();
    vision->OnFixedUpdate();
    EXPECT_TRUE(mob->IsRunning());
}

TEST_F(Vision, NobodyNoticesAHidingMonster) {
    hideable->IsHiding = true;
    // Nearer than the 3 m ahead at which the mob sees it and the 1 m at which it feels it, so
    // hiding is what prevents the flight.
    monsterObject->transform().setPosition({0, 0, 0.9f});
    physics.syncTransforms();
    vision->OnFixedUpdate();
    EXPECT_FALSE(mob->IsRunning());
}

struct SkipCase {
    const char* name;
    bool running;
    bool angry;
    bool scared;
};

class VisionSkips : public Vision, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(VisionSkips, BusyMobsAreNotTested) {
    const SkipCase& c = GetParam();
    mob->_isRunning = c.running;
    mob->IsAngry = c.angry;
    mob->IsScared = c.scared;
    // This is a copy, so it stays where the engine's generator stood. If the pass drew a flight
    // point, the engine's next value would differ from the copy's. IsRunning could not tell,
    // because one case starts with it set.
    host::Random before = engine.random();
    vision->OnFixedUpdate();
    EXPECT_EQ(engine.random().value(), before.value()) << "no flight point was drawn";
    EXPECT_FALSE(mob->RandomMovementComponent->IsMovingBlocked());
}

INSTANTIATE_TEST_SUITE_P(Busy, VisionSkips,
                         ::testing::Values(SkipCase{"Running", true, false, false},
                                           SkipCase{"Angry", false, true, false},
                                           SkipCase{"Scared", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The number of draws differs from the number of passes only for zero, where one candidate is
// still tried.
struct PassesCase {
    const char* name;
    int passes;
    int draws;
};

class VisionPasses : public Vision, public ::testing::WithParamInterface<PassesCase> {};

TEST_P(VisionPasses, TheFlightPointIsTheFarthestOfTheCandidatesAndAtLeastOneIsTried) {
    const PassesCase& c = GetParam();
    vision->_randomPointPassesNumber = c.passes;
    mob->_maxRunDistance = 6;  // every candidate lies on the floor's mesh
    // The copy replays the same points that the system will draw, without moving the engine's
    // generator.
    host::Random probe = engine.random();
    const Vec3 at = mob->transform().position();
    Vec3 want;
    // Starting below zero lets the first candidate win even at distance 0, and the strict
    // comparison below keeps the earlier of two equals.
    float wantDistance = -1;
    for (int i = 0; i < c.draws; ++i) {
        const host::Vec2 p = probe.insideUnitCircle();
        const Vec3 candidate{at.x + p.x * 6, at.y, at.z + p.y * 6};
        const float d = Vec3::distance(candidate, at);
        if (d > wantDistance) want = candidate, wantDistance = d;
    }
    const Vec3 got = vision->GetRunDestinationPosition(*mob);
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
    // Both generators began in the same state, so equal next values mean that equally many points
    // were taken from each.
    EXPECT_EQ(engine.random().value(), probe.value()) << "exactly " << c.draws << " drawn";
}

INSTANTIATE_TEST_SUITE_P(Counts, VisionPasses,
                         ::testing::Values(PassesCase{"Zero", 0, 1}, PassesCase{"One", 1, 1},
                                           PassesCase{"Three", 3, 3}, PassesCase{"Ten", 10, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// On a 3 x 3 m floor the walkable square is not centred on its grid, so two of its corners
// lie exactly equally far from the middle: far candidates toward them tie.
TEST_F(Vision, OfEquallyFarFlightPointsTheEarlierWins) {
    scene().find("Floor")->getComponent<host::physics::BoxCollider>()->size = {3, 0.2f, 3};
    physics.syncTransforms();
    // The mesh was built for the larger floor, so it is rebuilt after the new size has been
    // synced.
    scene().findFirst<host::nav::NavigationSurface>()->buildNavMesh();
    const Vec3 at = mob->transform().position();
    auto snap = [&](Vec3 p) {
        host::nav::NavMeshHit hit;
        (void)nav.samplePosition(p, hit, 1000);
        return hit.position;
    };
    const Vec3 left = snap({-50, 0, 50});   // x < 0, z > 0
    const Vec3 right = snap({50, 0, -50});  // x > 0, z < 0
    ASSERT_NE(left, right);
    // The comparison is exact on purpose: a difference in the last bit would decide the winner by
    // distance and not by order.
    ASSERT_EQ(Vec3::distance(left, at), Vec3::distance(right, at)) << "the corners must tie";
    ASSERT_LT(Vec3::distance(snap({-50, 0, -50}), at), Vec3::distance(left, at));

    // A seed whose three draws all head for the tying corners, the first toward one and a later
    // one toward the other.
    auto corner = [](host::Vec2 c) {
        // The y of the drawn point becomes z in the world, so x < 0 with y > 0 heads for the left
        // corner (0) and the opposite quadrant for the right one (1); -1 is any other direction.
        return c.x < 0 && c.y > 0 ? 0 : (c.x > 0 && c.y < 0 ? 1 : -1);
    };
    // Zero means not found, so the search starts at 1 and stops at the first match. With even
    // draws three points fall in the two quadrants 1 time in 8, and 6 of the 8 patterns are mixed,
    // so about 3 seeds in 32 fit.
    std::uint64_t seed = 0;
    int first = -1;
    for (std::uint64_t s = 1; s < 5000 && !seed; ++s) {
        host::Random probe(s);
        int c0 = corner(probe.insideUnitCircle());
        int c1 = corner(probe.insideUnitCircle());
        int c2 = corner(probe.insideUnitCircle());
        if (c0 >= 0 && c1 >= 0 && c2 >= 0 && (c1 != c0 || c2 != c0)) seed = s, first = c0;
    }
    ASSERT_NE(seed, 0u);
    vision->_randomPointPassesNumber = 3;
    // A run distance of 100 throws the candidates far beyond the 3 m floor, and the mesh search
    // brings them back to its border.
    mob->_maxRunDistance = 100;
    engine.random().seed(seed);
    EXPECT_EQ(vision->GetRunDestinationPosition(*mob), first == 0 ? left : right);
}

// ---------------------------------------------------------------------------------------
// Points beside wrecked places.

class Removal : public MobWorld {
public:
    Removal() { removing = addSystem<RandomDestinationRemovingSystem>(); }
    int unblocked() const {
        int n = 0;
        for (auto& p : game->RandomMovementDestList) n += p->IsBlocked() ? 0 : 1;
        return n;
    }
    RandomDestinationRemovingSystem* removing = nullptr;
};

// Three standing mobs need four open points, so of five only one may be blocked although two
// places are destroyed. A comes first and loses points[0], while points[2] beside B has to wait.
// When one mob passes out the limit falls to 2 + 1 = 3 and points[2] goes too.
TEST_F(Removal, KeepsOneMoreUnblockedPointThanStandingMobs) {
    std::vector<PeacefulMobComponent*> mobs;
    for (int i = 0; i < 3; ++i) mobs.push_back(person({-3.0f + 3 * i, 0, -4}));
    std::vector<RandomMovementDestinationComponent*> points;
    for (int i = 0; i < 5; ++i) {
        points.push_back(point({-6.0f + 3 * i, 0, 2}));
        game->RandomMovementDestList.emplace_back(points.back());
    }
    auto* a = hidePlace({-6, 0, 5}, "A");
    auto* b = hidePlace({0, 0, 5}, "B");
    a->_nearRandomDestination = points[0];
    b->_nearRandomDestination = points[2];
    a->IsDestroyed = b->IsDestroyed = true;
    loadMobs();

    removing->OnUpdate();
    EXPECT_EQ(unblocked(), 4);
    EXPECT_TRUE(points[0]->IsBlocked());
    EXPECT_FALSE(points[0]->gameObject().activeSelf());
    EXPECT_FALSE(points[2]->IsBlocked());
    EXPECT_EQ(game->RandomDestBlockedNumber, 1);
    // Further passes must not block B's point while the limit is reached, nor count A's point
    // again.
    for (int i = 0; i < 3; ++i) removing->OnUpdate();
    EXPECT_EQ(unblocked(), 4) << "never below standing + 1";

    mobs[0]->BecomeScared();
    mobs[0]->PassOut();
    removing->OnUpdate();
    EXPECT_EQ(unblocked(), 3) << "one more may go once a mob has passed out";
    EXPECT_TRUE(points[2]->IsBlocked());
    EXPECT_EQ(game->RandomDestBlockedNumber, 2);
}

// One mob needs only two open points and there are four, so the limit does not hold this point
// back; being occupied does. The later pass still blocks it, so a place skipped once is looked at
// again.
TEST_F(Removal, AnOccupiedPointWaitsForItsMobToLeave) {
    person({0, 0, -4});
    std::vector<RandomMovementDestinationComponent*> points;
    for (int i = 0; i < 4; ++i) {
        points.push_back(point({-6.0f + 3 * i, 0, 2}));
        game->RandomMovementDestList.emplace_back(points.back());
    }
    auto* place = hidePlace({-6, 0, 5});
    place->_nearRandomDestination = points[0];
    place->IsDestroyed = true;
    points[0]->Occupy();
    loadMobs();
    removing->OnUpdate();
    EXPECT_FALSE(points[0]->IsBlocked());
    points[0]->Release();
    removing->OnUpdate();
    EXPECT_TRUE(points[0]->IsBlocked());
}

}  // namespace
