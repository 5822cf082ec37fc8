/*
 * Tests how mobs wander between points: wait, ask for a point, walk there holding it, wait again,
 * ask for the next. A test places its points and mobs first, then calls load(), which collects
 * them and runs the start-up check, and then gameFrame(), which advances the engine and steps the
 * control and movement systems. Results are read from the mob's phase flags, from the occupied
 * state of the points and from the log. Some tests skip load() or the engine frame and set the
 * component's fields by hand, to reach one state without the steps before it.
 */
#include <gtest/gtest.h>

#include <set>

#include "mob_scene.h"
#include "mobs/random_movement_loading.h"
#include "mobs/random_movement_systems.h"

namespace {

using namespace Orvane;
using mobs_test::MobScene;

class Wander : public MobScene {
public:
    Wander() {
        // The systems are just registered here. Their OnInit waits for load(), so that a test can
        // fill the scene first.
        loading = addSystem<RandomMovementLoading>();
        check = addSystem<RandomMovingCorrectnessCheckingSystem>();
        control = addSystem<RandomMovingControlSystem>();
        movement = addSystem<RandomMovementSystem>();
    }
    void load() {
        // The loading fills the point and mob lists in game, so it goes before the check, which
        // then runs with those lists in place.
        loading->OnInit();
        check->OnInit();
    }
    // One frame of the engine, then the two per-frame systems as the state runs them.
    void gameFrame() {
        // Time has to move before the systems look at it. With control ahead of movement, a wait
        // that ends in this frame is also handed its point in this frame, which the walking test
        // relies on.
        frames();
        control->OnUpdate();
        movement->OnUpdate();
    }
    // Which phase flag is set: "W", "M", "RM", "RW", or "" (none) / "many".
    static std::string phase(const RandomMovementComponent& w) {
        std::string out;
        int n = 0;
        if (w.IsWaiting()) out = "W", ++n;
        if (w.IsMoving()) out = "M", ++n;
        if (w.IsReadyToMove()) out = "RM", ++n;
        if (w.IsReadyToWait()) out = "RW", ++n;
        return n > 1 ? "many" : out;
    }

    RandomMovementLoading* loading = nullptr;
    RandomMovingCorrectnessCheckingSystem* check = nullptr;
    RandomMovingControlSystem* control = nullptr;
    RandomMovementSystem* movement = nullptr;
};

TEST_F(Wander, LoadingCollectsPointsAndWanderersAndStartsTheFirstWait) {
    auto* a = point({3, 0, 0});
    auto* b = point({-3, 0, 0});
    auto* mob = wanderer({0, 0, 0}, 0.5f);
    load();
    ASSERT_EQ(game->RandomMovementDestList.size(), 2u);
    // The list keeps the order in which the points were created.
    EXPECT_EQ(game->RandomMovementDestList[0].get(), a);
    EXPECT_EQ(game->RandomMovementDestList[1].get(), b);
    ASSERT_EQ(game->RandomMovementList.size(), 1u);
    EXPECT_EQ(phase(*mob), "W");
    EXPECT_FLOAT_EQ(mob->_waitingTime, 0.5f);
    EXPECT_FLOAT_EQ(mob->_startWaitingTime, now());
    // The flag drops as soon as the first wait begins, not when it ends.
    EXPECT_FALSE(mob->_isWaitingFirst);
    EXPECT_EQ(mob->CurrentDestination(), nullptr);
}

// A quarter of a second is exact in binary floating point, so two frames add up to exactly 0.5 and
// the test really hits the boundary between waiting and ready.
TEST_F(Wander, AWaitOfExactlyItsLengthEnds) {
    point({3, 0, 0});
    point({-3, 0, 0});
    auto* mob = wanderer({0, 0, 0}, 0.5f);
    mob->_doNotMove = true;  // so the ended wait is not handed a point at once
    load();
    gameFrame();  // 0.25 s of 0.5
    EXPECT_EQ(phase(*mob), "W");
    gameFrame();  // exactly 0.5 s
    EXPECT_EQ(phase(*mob), "RM");
}

struct ArrivalCase {
    const char* name;
    host::Vec3 offset;  // where the mob stands, relative to the point
    bool arrived;
};

class WanderArrival : public Wander, public ::testing::WithParamInterface<ArrivalCase> {};

// The tolerance is a square of half-side 0.01 around the point, open at its edge, whatever
// the height.
TEST_P(WanderArrival, CountsAsArrivedOnlyStrictlyInsideTheTolerance) {
    auto* target = point({0, 0, 0});
    point({-3, 0, 0});
    auto* mob = wanderer({2, 0, 2});
    // load() is not used here, so the component is initialised by hand. StartMoving refuses a
    // waiting mob, hence the cleared flag on the next line.
    mob->InitializeValues();
    mob->_isWaiting = false;
    mob->StartMoving(target);
    ASSERT_EQ(phase(*mob), "M");
    // Around a point at the origin the differences are the offsets exactly.
    mob->transform().setPosition(target->transform().position() + GetParam().offset);
    // The component is updated directly, with no engine frame in between, so nothing moves the mob
    // off the offset just set.
    mob->UpdateValues();
    EXPECT_EQ(phase(*mob), GetParam().arrived ? "RW" : "M");
}

// The corner case tells a square from a circle: 0.009 on both axes is about 0.0127 away from the
// point, outside a circle of radius 0.01, yet each axis alone is under 0.01, so it counts as
// arrived.
INSTANTIATE_TEST_SUITE_P(
    Tolerance, WanderArrival,
    ::testing::Values(ArrivalCase{"OnThePoint", {0, 0, 0}, true},
                      ArrivalCase{"ExactlyTheToleranceOnX", {0.01f, 0, 0}, false},
                      ArrivalCase{"ExactlyTheToleranceOnZ", {0, 0, -0.01f}, false},
                      ArrivalCase{"JustInsideOnBothAxes", {0.0099f, 0, -0.0099f}, true},
                      ArrivalCase{"DirectlyAbove", {0, 5, 0}, true},
                      ArrivalCase{"DirectlyBelow", {0, -3, 0}, true},
                      ArrivalCase{"CornerOfTheSquareNotTheCircle", {0.009f, 0, 0.009f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Wander, AMobWalksToAFreePointWaitsThereAndWalksOn) {
    // Both ends of the wait range are 0.5, so the wait drawn at either point is known in advance.
    auto* a = point({4, 0, 0}, {0.5f, 0.5f}, "A");
    auto* b = point({-4, 0, 3}, {0.5f, 0.5f}, "B");
    auto* mob = wanderer({0, 0, 0}, 0.25f);
    load();
    gameFrame();  // the first wait ends and a point is given at once
    ASSERT_EQ(phase(*mob), "M");
    RandomMovementDestinationComponent* first = mob->CurrentDestination();
    ASSERT_TRUE(first == a || first == b);
    EXPECT_TRUE(first->IsOccupied());

    // The guard stops the loop after 39 frames, 9.75 s of game time, so a mob that never arrives
    // fails the next assertion and does not hang the test.
    int guard = 0;
    while (phase(*mob) == "M" && ++guard < 40) gameFrame();
    ASSERT_EQ(phase(*mob), "W") << "arrived and handed a wait from the point's range";
    EXPECT_FLOAT_EQ(mob->_waitingTime, 0.5f);
    EXPECT_TRUE(first->IsOccupied()) << "held while waiting";

    gameFrame();
    gameFrame();  // the wait is over: the other point, the first one released
    ASSERT_EQ(phase(*mob), "M");
    // The mob still holds its first point when it asks again, so the scan passes over it whatever
    // the random start is.
    EXPECT_NE(mob->CurrentDestination(), first);
    EXPECT_FALSE(first->IsOccupied());
    EXPECT_TRUE(mob->CurrentDestination()->IsOccupied());
    EXPECT_TRUE(errors().empty());
}

TEST_F(Wander, TheScanTakesTheFirstFreePointFromARandomStartCyclically) {
    std::vector<RandomMovementDestinationComponent*> points;
    for (int i = 0; i < 5; ++i) points.push_back(point({-6.0f + 3 * i, 0, 4}));
    // Occupied and blocked points must both be skipped, so the setup mixes the two kinds.
    points[1]->Occupy();
    points[2]->Block();
    points[4]->Occupy();
    auto* mob = wanderer({0, 0, 0});
    load();
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        // The flags are set by hand to make the mob ready again for each seed, without waiting or
        // walking.
        mob->_isWaiting = false;
        mob->_isMoving = false;
        mob->_isReadyToMove = true;
        // Without this the point taken for the previous seed would stay occupied, and the free
        // points would no longer be 0 and 3.
        if (auto* held = mob->CurrentDestination()) held->Release();
        engine.random().seed(seed);
        // A copy of the freshly seeded generator, so drawing from it tells the start the system
        // will draw without using up the engine's own number. It holds as long as the scan's start
        // is the first draw and uses the same range.
        host::Random probe = engine.random();
        const int start = probe.range(0, 5);
        // Free are 0 and 3: starts 1..3 reach 3 first, starts 4 and 0 reach 0.
        RandomMovementDestinationComponent* want =
            (start >= 1 && start <= 3) ? points[3] : points[0];
        movement->OnUpdate();
        EXPECT_EQ(mob->CurrentDestination(), want) << "seed " << seed << ", start " << start;
    }
}

TEST_F(Wander, TwoMobsReadyInTheSameFrameNeverGetTheSamePoint) {
    auto* a = point({4, 0, 0});
    auto* b = point({-4, 0, 0});
    // Two mobs need at least three points to pass the start-up check. Blocking the third leaves
    // exactly two to hand out, so both mobs are served only if they get different ones.
    point({0, 0, 5})->Block();
    auto* first = wanderer({0, 0, -2}, 0, "First");
    auto* second = wanderer({0, 0, 2}, 0, "Second");
    load();
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        a->Release();
        b->Release();
        // Both mobs go back to ready and holding nothing, so that every seed starts from the same
        // state.
        for (auto* mob : {first, second}) {
            mob->_currentDestination = nullptr;
            mob->_isWaiting = mob->_isMoving = false;
            mob->_isReadyToMove = true;
        }
        engine.random().seed(seed);
        movement->OnUpdate();
        ASSERT_NE(first->CurrentDestination(), nullptr);
        ASSERT_NE(second->CurrentDestination(), nullptr);
        EXPECT_NE(first->CurrentDestination(), second->CurrentDestination()) << "seed " << seed;
        EXPECT_TRUE(a->IsOccupied() && b->IsOccupied());
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(Wander, WithNoFreePointTheMobStaysReadyAndTheGameAsksToQuit) {
    point({4, 0, 0})->Occupy();
    point({-4, 0, 0})->Block();
    auto* mob = wanderer({0, 0, 0}, 0, "Visitor");
    load();
    log.clear();
    // The wait of 0 is over by the first frame, so the mob asks for a point at once and finds
    // none.
    gameFrame();
    EXPECT_EQ(errors(), std::vector<std::string>{"No random destination for Visitor"});
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_NE(engine.quitCode(), 0) << "an error ends the run as a failure";
    EXPECT_EQ(phase(*mob), "RM");
    EXPECT_EQ(mob->CurrentDestination(), nullptr);
}

TEST_F(Wander, WithNoPointsAtAllTheSameErrorAndQuit) {
    wanderer({0, 0, 0}, 0, "Visitor");
    load();
    // With one moving mob and no points the start-up check has already logged its own error during
    // load(). Clearing the log leaves just the error of the frame below.
    log.clear();
    gameFrame();
    EXPECT_EQ(errors(), std::vector<std::string>{"No random destination for Visitor"});
    EXPECT_TRUE(engine.quitRequested());
}

struct CheckCase {
    const char* name;
    int moving;
    int standingStill;  // _doNotMove mobs
    int points;
    bool error;
};

class WanderStartUpCheck : public Wander, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(WanderStartUpCheck, NeedsStrictlyMorePointsThanMovingMobs) {
    const CheckCase& c = GetParam();
    for (int i = 0; i < c.points; ++i) point({-6.0f + i, 0, 5});
    for (int i = 0; i < c.moving; ++i) wanderer({-6.0f + i, 0, -5});
    // The flag is set before load(), so the check sees these mobs as standing.
    for (int i = 0; i < c.standingStill; ++i) wanderer({-6.0f + i, 0, -3})->_doNotMove = true;
    // The recorder has to exist before load(), because the pause request is sent while the check
    // runs.
    testing_support::TraceRecorder pauses{engine, "pause_request"};
    load();
    const std::string line =
        "Number of destinations is too small. Number of destinatoins should be greater than "
        "number of monsters.";
    EXPECT_EQ(log.contains(line), c.error);
    EXPECT_EQ(pauses.events.size(), c.error ? 1u : 0u);
    EXPECT_FALSE(engine.quitRequested()) << "play goes on";
}

// Points must exceed moving mobs: 3 against 3 is an error and 4 against 3 is not. Two moving and
// three standing mobs pass with 3 points, as just the 2 count. An empty scene fails, since 0 is
// not greater than 0.
INSTANTIATE_TEST_SUITE_P(Counts, WanderStartUpCheck,
                         ::testing::Values(CheckCase{"AsManyPointsAsMobs", 3, 0, 3, true},
                                           CheckCase{"OneMorePoint", 3, 0, 4, false},
                                           CheckCase{"FewerPoints", 3, 0, 2, true},
                                           CheckCase{"StandingMobsDoNotCount", 2, 3, 3, false},
                                           CheckCase{"NoMobsNoPoints", 0, 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Wander, AStandingMobWaitsOnceThenNeverTakesAPoint) {
    auto* a = point({4, 0, 0});
    auto* b = point({-4, 0, 0});
    auto* mob = wanderer({0, 0, 0}, 0.25f);
    mob->_doNotMove = true;
    load();
    ASSERT_EQ(phase(*mob), "W");
    // Eight frames are 2 s, well past the wait of 0.25 s, so a mob that could take a point would
    // have done so.
    for (int i = 0; i < 8; ++i) gameFrame();
    EXPECT_EQ(phase(*mob), "RM");
    EXPECT_EQ(mob->CurrentDestination(), nullptr);
    EXPECT_FALSE(a->IsOccupied() || b->IsOccupied());
}

TEST_F(Wander, ABlockedWaitRunsOutButNoPointIsGivenUntilUnblocked) {
    point({4, 0, 0});
    point({-4, 0, 0});
    auto* mob = wanderer({0, 0, 0}, 0.5f);
    load();
    mob->BlockMoving();
    EXPECT_EQ(phase(*mob), "W") << "blocking keeps the wait running";
    gameFrame();
    gameFrame();
    gameFrame();
    EXPECT_EQ(phase(*mob), "RM");
    EXPECT_EQ(mob->CurrentDestination(), nullptr);

    mob->UnblockMoving();
    EXPECT_FALSE(mob->IsMovingBlocked());
    // Unblocking leaves the mob ready and does not start a new wait, so the movement system alone
    // is enough to send it off.
    EXPECT_EQ(phase(*mob), "RM") << "no second first wait";
    movement->OnUpdate();
    EXPECT_EQ(phase(*mob), "M");
}

TEST_F(Wander, UnblockingAWalkingMobMakesItAskForANewPointAtOnce) {
    point({4, 0, 0});
    point({-4, 0, 0});
    auto* mob = wanderer({0, 0, 0}, 0);
    load();
    gameFrame();
    ASSERT_EQ(phase(*mob), "M");
    RandomMovementDestinationComponent* held = mob->CurrentDestination();
    mob->BlockMoving();
    mob->UnblockMoving();
    EXPECT_EQ(phase(*mob), "RM");
    EXPECT_EQ(mob->CurrentDestination(), held) << "the destination is never cleared";
    EXPECT_TRUE(held->IsOccupied()) << "held until the next walk starts";
}

TEST_F(Wander, ReleasingTheHeldPointNeedsTheWanderBlocked) {
    point({4, 0, 0});
    point({-4, 0, 0});
    auto* mob = wanderer({0, 0, 0}, 0);
    load();
    gameFrame();
    RandomMovementDestinationComponent* held = mob->CurrentDestination();
    ASSERT_NE(held, nullptr);
    // On a mob that is not blocked this call changes nothing, so a walking mob cannot lose its
    // point to another one.
    mob->ReleaseCurrentDestination();
    EXPECT_TRUE(held->IsOccupied());
    mob->BlockMoving();
    mob->ReleaseCurrentDestination();
    EXPECT_FALSE(held->IsOccupied());
}

struct RefusalCase {
    const char* name;
    bool waiting;
    bool moving;
    bool blocked;
    bool callStartMoving;  // else StartWaiting
    const char* line;
};

class WanderRefusal : public Wander, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(WanderRefusal, LogsWhyAndChangesNothing) {
    const RefusalCase& c = GetParam();
    auto* target = point({4, 0, 0});
    auto* mob = wanderer({0, 0, 0});
    mob->InitializeValues();
    mob->_isWaiting = c.waiting;
    mob->_isMoving = c.moving;
    mob->_isMovingBlocked = c.blocked;
    // A marker value, different from the 2 passed to StartWaiting, so a refused call that still
    // wrote the time would show.
    mob->_waitingTime = 7;
    log.clear();
    if (c.callStartMoving) {
        mob->StartMoving(target);
    } else {
        mob->StartWaiting(2);
    }
    EXPECT_EQ(errors(), std::vector<std::string>{c.line});
    EXPECT_EQ(mob->IsWaiting(), c.waiting);
    EXPECT_EQ(mob->IsMoving(), c.moving);
    EXPECT_FLOAT_EQ(mob->_waitingTime, 7);
    EXPECT_EQ(mob->CurrentDestination(), nullptr);
    EXPECT_FALSE(target->IsOccupied());
}

// The rows with two reasons fix their order: the phase is reported ahead of the block, so a moving
// and blocked mob is told that it is moving.
INSTANTIATE_TEST_SUITE_P(
    Refusals, WanderRefusal,
    ::testing::Values(RefusalCase{"WaitWhileMoving", false, true, false, false,
                                  "Mob cannot start waiting. It is in moving mod."},
                      RefusalCase{"WaitWhileMovingAndBlocked", false, true, true, false,
                                  "Mob cannot start waiting. It is in moving mod."},
                      RefusalCase{"WaitWhileBlocked", false, false, true, false,
                                  "Mob cannot start waiting. Moving is blocked."},
                      RefusalCase{"MoveWhileWaiting", true, false, false, true,
                                  "Mob cannot start moving. It is in waiting mod."},
                      RefusalCase{"MoveWhileWaitingAndBlocked", true, false, true, true,
                                  "Mob cannot start moving. It is in waiting mod."},
                      RefusalCase{"MoveWhileBlocked", false, false, true, true,
                                  "Mob cannot start moving. Moving is blocked."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
