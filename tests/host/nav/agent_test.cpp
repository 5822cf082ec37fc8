/*
 * Drives a navigation agent over a baked floor frame by frame and checks its position, velocity
 * and heading. Every test builds its own scene, gives a destination or an offset, advances some
 * frames and compares. The cases cover arrival, stopping, frozen time, disabling, sliding along an
 * edge, turning, a new bake while under way, and an agent placed off the mesh.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/nav/nav_fixture.h"

namespace {

using host::Vec3;
using host::nav::NavMeshHit;
using spook_test::NavScene;

// The mesh is baked before the agent is created, so the agent finds a mesh to stand on. Tests may
// count on its start at x = -5.
struct AgentScene : NavScene {
    host::nav::NavigationAgent* a;
    AgentScene() {
        surface->buildNavMesh();
        a = agent({-5, 0, 0});
    }
};

TEST(NavAgent, ArrivesExactlyAndThenReportsZeroVelocity) {
    struct Case {
        Vec3 target;
        float speed, acceleration;
    };
    // The second target lies only 0.01 from the start, and the third combines high speed with
    // strong acceleration, where overshooting would show most.
    for (const Case& c : {Case{{4, 0, 3}, 3.5f, 8}, Case{{-4.99f, 0, 0}, 3.5f, 8},
                          Case{{6, 0, -6}, 12, 100}, Case{{0, 0, 0}, 1, 0.5f}}) {
        AgentScene s;
        s.a->speed = c.speed;
        s.a->acceleration = c.acceleration;
        ASSERT_TRUE(s.a->setDestination(c.target));
        s.runToArrival(*s.a);
        Vec3 p = s.a->transform().position();
        EXPECT_NEAR(p.x, c.target.x, 0.001f);
        EXPECT_NEAR(p.z, c.target.z, 0.001f);
        // Compared with exact zero, since a small leftover speed would still count as moving.
        EXPECT_TRUE(s.a->velocity().sqrMagnitude() == 0.0f);
        s.frames(5);
        EXPECT_EQ(s.a->transform().position(), p);
        EXPECT_TRUE(s.a->velocity().sqrMagnitude() == 0.0f);
    }
}

TEST(NavAgent, MovesInTheFrameItIsGivenADestinationAndNeverFasterThanItsSpeed) {
    AgentScene s;
    ASSERT_TRUE(s.a->setDestination({5, 0, 0}));
    s.frames(1);
    // One frame is enough to leave the start; the path must not wait for a later frame.
    EXPECT_GT(s.a->transform().position().x, -5);
    s.frames(60);
    EXPECT_LE(s.a->velocity().magnitude(), s.a->speed + 1e-4f);
    EXPECT_NEAR(s.a->velocity().magnitude(), s.a->speed, 1e-3f);
}

TEST(NavAgent, TheStopFlagBrakesToZeroAndHoldsThePath) {
    AgentScene s;
    ASSERT_TRUE(s.a->setDestination({5, 0, 0}));
    s.frames(30);
    s.a->isStopped = true;
    s.frames(60);
    EXPECT_TRUE(s.a->velocity().sqrMagnitude() == 0.0f);
    Vec3 held = s.a->transform().position();
    s.frames(10);
    EXPECT_EQ(s.a->transform().position(), held);
    // Stopping is a pause: the path stays, so clearing the flag is enough to go on to the same
    // target.
    EXPECT_TRUE(s.a->hasPath());
    s.a->isStopped = false;
    s.runToArrival(*s.a);
    EXPECT_NEAR(s.a->transform().position().x, 5, 0.001f);
}

TEST(NavAgent, StandsStillWithItsVelocityWhileTimeIsFrozen) {
    AgentScene s;
    ASSERT_TRUE(s.a->setDestination({5, 0, 0}));
    s.frames(20);
    Vec3 v = s.a->velocity(), p = s.a->transform().position();
    ASSERT_GT(v.sqrMagnitude(), 0.1f);
    s.engine.setTimeScale(0);
    s.frames(30);
    EXPECT_EQ(s.a->transform().position(), p);
    // Frozen time keeps the velocity as it was, unlike the stop flag or disabling the agent, which
    // both bring it to zero.
    EXPECT_EQ(s.a->velocity(), v);
    s.engine.setTimeScale(1);
    s.runToArrival(*s.a);
    EXPECT_NEAR(s.a->transform().position().x, 5, 0.001f);
}

TEST(NavAgent, ADisabledAgentNeitherMovesNorReportsVelocity) {
    AgentScene s;
    ASSERT_TRUE(s.a->setDestination({5, 0, 0}));
    s.frames(20);
    s.a->setEnabled(false);
    Vec3 p = s.a->transform().position();
    s.frames(20);
    EXPECT_EQ(s.a->transform().position(), p);
    EXPECT_EQ(s.a->velocity(), Vec3{});
    // A disabled agent also refuses new destinations.
    EXPECT_FALSE(s.a->setDestination({0, 0, 0}));
}

TEST(NavAgent, MoveByOffsetSlidesAlongTheEdgeWithoutLeavingTheMesh) {
    AgentScene s;
    s.a->transform().setPosition({9, 0, 0});
    s.a->move({0, 0, 0});  // picks up the warp
    // Sixty steps of 0.05 make 3 units on the diagonal, about 2.12 along each axis. In x only
    // about 0.5 is left before the edge, while z should get most of its share, hence the bound of
    // 1.5 below.
    for (int i = 0; i < 60; ++i) s.a->move(Vec3{1, 0, 1}.normalized() * 0.05f);
    Vec3 p = s.a->transform().position();
    EXPECT_LE(p.x, 9.5f + 0.01f);  // the floor's edge less the agent radius
    EXPECT_GT(p.z, 1.5f);          // slid along it
    NavMeshHit hit;
    // The small search radius makes this fail if the agent has left the mesh.
    ASSERT_TRUE(s.nav.samplePosition(p, hit, 0.05f));
    EXPECT_LT(std::hypot(hit.position.x - p.x, hit.position.z - p.z), 0.01f);
}

TEST(NavAgent, TurnsTowardItsMotionAtTheAngularSpeedOnlyWhenRotationUpdatesAreOn) {
    for (bool rotate : {true, false}) {
        AgentScene s;
        s.a->updateRotation = rotate;
        s.a->angularSpeed = 90;
        s.a->acceleration = 1000;                       // full speed in the first frame
        ASSERT_TRUE(s.a->setDestination({-5, 0, -8}));  // straight behind it
        s.frames(30);
        float yaw = s.a->transform().eulerAngles().y;
        // The sign is dropped because the target is straight behind, where a turn either way is
        // right. Half a turn needs two seconds, so the agent is still turning when it is measured.
        // The tolerance below is just over one frame's turn of 1.5 degrees.
        float turned = std::fabs(host::deltaAngle(0, yaw));
        if (rotate)
            EXPECT_NEAR(turned, 45, 1.6f);  // half a second at 90 degrees a second
        else
            EXPECT_NEAR(turned, 0, 1e-3f);
    }
}

TEST(NavAgent, ARebakeDuringPlayKeepsPlaceDestinationSpeedStopFlagAndVelocity) {
    AgentScene s;
    s.a->speed = 2;
    ASSERT_TRUE(s.a->setDestination({5, 0, 2}));
    s.frames(30);
    Vec3 p = s.a->transform().position(), v = s.a->velocity();
    // Baking replaces the mesh under a moving agent. No frame runs before the checks, so they see
    // the state carried over and not one that was worked out again later.
    s.surface->buildNavMesh();
    EXPECT_EQ(s.a->transform().position(), p);
    EXPECT_EQ(s.a->velocity(), v);
    EXPECT_EQ(s.a->destination(), (Vec3{5, 0, 2}));
    EXPECT_TRUE(s.a->hasPath());
    EXPECT_EQ(s.a->speed, 2);
    s.frames(1);
    // At speed 2 one frame covers at most 2/60, about 0.033; anything more would be a snap to
    // another place.
    EXPECT_LT(Vec3::distance(s.a->transform().position(), p), 2.0f / 60 + 1e-3f);  // no jump
    s.a->isStopped = true;
    s.surface->buildNavMesh();
    EXPECT_TRUE(s.a->isStopped);
    s.a->isStopped = false;
    s.runToArrival(*s.a);
    EXPECT_NEAR(s.a->transform().position().x, 5, 0.001f);
    EXPECT_NEAR(s.a->transform().position().z, 2, 0.001f);
}

TEST(NavAgent, AnAgentOffTheMeshCannotTakeADestination) {
    AgentScene s;
    // Far outside the floor, so there is no mesh near enough to attach to.
    auto* lost = s.agent({50, 0, 50});
    EXPECT_FALSE(lost->setDestination({0, 0, 0}));
    EXPECT_FALSE(lost->isOnNavMesh());
}

}  // namespace
