/*
 * Runs the camera rig and the particle systems through whole engine frames and reads the results
 * from transforms, particles and the draw list. A virtual camera follows and looks at its targets
 * and moves the main camera, whose pose the render model then copies into the draw list. Positions
 * are set before a step and checked after it, as the rig acts during frames. The confined camera
 * tests add a room that limits what the view may show; the particle tests use an engine of their
 * own without any camera.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "host/core/engine.h"
#include "host/render/camera.h"
#include "host/render/particle_system.h"
#include "host/render/render_model.h"
#include "host/render/virtual_camera.h"

using namespace host;
using namespace host::render;

namespace {

// Sixty steps of this length make one second of game time.
constexpr float kFrame = 1.0f / 60;

// Moves its object at a constant speed in units per second: a velocity of 6 along x gives 6 / 60 =
// 0.1 per frame.
struct Mover final : Component {
    HOST_COMPONENT(Mover)
    Vec3 velocity;
    void update() override { transform().translate(velocity * engine().time().deltaTime); }
};

// The engine comes first because the other members are created inside it. The virtual camera has
// no target until aimAtPlayer is called, which lets a test set up the scene beforehand.
struct CameraFixture : ::testing::Test {
    Engine engine;
    RenderModel& model = RenderModel::install(engine);
    Camera* cam = engine.scene().createObject("Main Camera")->addComponent<Camera>();
    GameObject* player = engine.scene().createObject("Player");
    VirtualCamera* vcam = engine.scene().createObject("CM vcam")->addComponent<VirtualCamera>();

    void aimAtPlayer() {
        vcam->setLookAt(&player->transform());
        vcam->setFollow(&player->transform());
    }
};

TEST_F(CameraFixture, FirstFrameSnapsToTheOffsetAndLooksAtTheTarget) {
    player->transform().setPosition({3, 0, 4});
    vcam->followOffset = {0, 10, -6};
    aimAtPlayer();
    engine.step(kFrame);

    // (3, 0, 4) + (0, 10, -6) = (3, 10, -2). The comparison is exact, so the first frame must not
    // ease towards the place.
    EXPECT_EQ(cam->transform().position(), (Vec3{3, 10, -2}));
    const Vec3 toPlayer = (Vec3{3, 0, 4} - Vec3{3, 10, -2}).normalized();
    EXPECT_LT((cam->forward() - toPlayer).magnitude(), 1e-4f);
    EXPECT_EQ(model.drawList().camera.position, (Vec3{3, 10, -2}));
}

TEST_F(CameraFixture, FollowsAMovingTargetSmoothlyAndSettlesAtTheOffset) {
    vcam->damping = 0.2f;
    aimAtPlayer();
    // Uses up the first frame, which snaps; damping shows from the next one on.
    engine.step(kFrame);
    auto* mover = player->addComponent<Mover>();
    mover->velocity = {6, 0, 0};
    engine.step(kFrame);
    // Comparing x alone works as long as the default offset has no x part.
    const float lag = player->transform().position().x - cam->transform().position().x;
    EXPECT_GT(lag, 0.0f);  // behind the target while it moves
    // The target moved 0.1 in that one frame, so the camera can be behind by no more than this.
    EXPECT_LT(lag, 0.1f + 1e-4f);

    mover->velocity = {};
    // Three seconds, fifteen times the damping of 0.2, leave the remaining distance below a
    // millimetre.
    for (int i = 0; i < 180; ++i) engine.step(kFrame);
    EXPECT_LT((cam->transform().position() - (player->transform().position() + vcam->followOffset))
                  .magnitude(),
              1e-3f);
}

TEST_F(CameraFixture, PausedGameHoldsTheCameraStill) {
    aimAtPlayer();
    engine.step(kFrame);
    const Vec3 before = cam->transform().position();
    engine.setTimeScale(0);
    // The target jumps while time stands still, so a rig that snapped or ignored the time scale
    // would show up at once.
    player->transform().setPosition({5, 0, 0});
    for (int i = 0; i < 10; ++i) engine.step(kFrame);
    EXPECT_EQ(cam->transform().position(), before);
}

TEST_F(CameraFixture, DetachedFromItsParentItNoLongerMovesWithIt) {
    auto* carrier = engine.scene().createObject("Level");
    vcam->transform().setParent(&carrier->transform());
    aimAtPlayer();
    // Attached first and then detached, so a link to the carrier kept from before would drag the
    // camera 50 units along.
    vcam->transform().setParent(nullptr);
    carrier->transform().setPosition({50, 0, 0});
    engine.step(kFrame);
    EXPECT_EQ(cam->transform().position(), vcam->followOffset);
}

TEST_F(CameraFixture, HighestPriorityVirtualCameraDrivesTheMainCamera) {
    auto* other = engine.scene().createObject("Other vcam")->addComponent<VirtualCamera>();
    // Without a target this one stays at its own transform, which makes its position easy to
    // recognise.
    other->transform().setPosition({0, 99, 0});
    other->priority = 20;
    aimAtPlayer();
    engine.step(kFrame);
    EXPECT_EQ(cam->transform().position(), (Vec3{0, 99, 0}));
    // The handover is immediate: after a single frame the camera stands exactly at the offset of
    // the remaining one.
    other->setEnabled(false);
    engine.step(kFrame);
    EXPECT_EQ(cam->transform().position(), vcam->followOffset);
}

TEST_F(CameraFixture, DestroyedTargetLeavesTheCameraWhereItWas) {
    aimAtPlayer();
    player->transform().setPosition({1, 0, 1});
    engine.step(kFrame);
    const Vec3 before = cam->transform().position();
    engine.scene().destroy(*player);
    // Destruction takes effect at the end of a frame, so the first step still has the target and
    // the second runs without it.
    engine.step(kFrame);
    engine.step(kFrame);
    EXPECT_EQ(vcam->follow(), nullptr);
    EXPECT_EQ(cam->transform().position(), before);
}

// The room's floor outline as the main camera shows it, in screen pixels.
struct FloorOnScreen {
    // The start values lie far outside any screen, so the first corner replaces both.
    float left = 1e9f, right = -1e9f;
};
FloorOnScreen floorOnScreen(const Camera& cam, const ViewBox& room) {
    FloorOnScreen out;
    for (float x : {room.min.x, room.max.x})
        for (float z : {room.min.z, room.max.z}) {
            // Straight edges stay straight on screen, so the four corners give the extremes while
            // all of them are in front of the camera.
            const Vec3 p = cam.worldToScreenPoint({x, room.min.y, z});
            out.left = std::min(out.left, p.x);
            out.right = std::max(out.right, p.x);
        }
    return out;
}

// Damping is zero, so one step shows the final, limited position with no easing mixed in.
struct ConfinedCamera : CameraFixture {
    const ViewBox room{{-6.4f, -0.2f, -5.9f}, {6.4f, 2.68f, 5.9f}};
    ConfinedCamera() {
        engine.setScreenSize(960, 540);
        cam->fieldOfView = 20.7f;
        vcam->followOffset = {0, 13, -8.5f};
        vcam->lookAtOffset = {0, 0, 1.2f};
        vcam->damping = 0;
        vcam->setConfinement(room);
        aimAtPlayer();
    }
};

TEST_F(ConfinedCamera, FollowsAsBeforeInsideTheRoomAndStopsAtAWall) {
    player->transform().setPosition({1, 0, -1});
    engine.step(kFrame);
    // (1, 0, -1) + (0, 13, -8.5). This point lies outside the room's box: the confinement limits
    // the view, not where the camera stands.
    EXPECT_EQ(cam->transform().position(), (Vec3{1, 13, -9.5f}));

    player->transform().setPosition({-5.9f, 0, 0});
    engine.step(kFrame);
    // Unconfined, x would be -5.9, the same as the player's; the wall at -6.4 holds the camera
    // back by more than 1.
    EXPECT_GT(cam->transform().position().x, -5.9f + 1);
    EXPECT_NEAR(floorOnScreen(*cam, room).left, 0, 0.5f);  // the left wall on the screen's edge
    const Vec3 toPlayer = player->transform().position() - cam->transform().position();
    EXPECT_LT(Vec3::angle(cam->forward(), toPlayer), 20.0f);  // turned no more than the rig was
}

TEST_F(ConfinedCamera, AResizedWindowReclampsOnTheNextFrame) {
    player->transform().setPosition({-5.9f, 0, 0});
    engine.step(kFrame);
    const float landscapeX = cam->transform().position().x;
    engine.setScreenSize(540, 960);  // a narrower view can go closer to the wall
    // The target has not moved, so the new limit has to come from the screen size alone.
    engine.step(kFrame);
    EXPECT_LT(cam->transform().position().x, landscapeX - 0.5f);
    EXPECT_NEAR(floorOnScreen(*cam, room).left, 0, 0.5f);
}

TEST_F(ConfinedCamera, ClearingTheConfinementFollowsTheTargetAnywhere) {
    player->transform().setPosition({-5.9f, 0, 0});
    vcam->clearConfinement();
    engine.step(kFrame);
    EXPECT_EQ(cam->transform().position(), (Vec3{-5.9f, 13, -8.5f}));
}

struct ParticleFixture : ::testing::Test {
    Engine engine;
    RenderModel& model = RenderModel::install(engine);
    ParticleSystem* ps = engine.scene().createObject("Poof")->addComponent<ParticleSystem>();
};

TEST_F(ParticleFixture, PlayEmitsABurstThatFadesShrinksAndDies) {
    // No jitter and no radius: all twelve particles start at the emitter and live equally long,
    // which makes the numbers below exact.
    ps->burstCount = 12;
    ps->startLifetime = 0.5f;
    ps->lifetimeJitter = 0;
    ps->startSpeed = 2;
    ps->shapeRadius = 0;
    ps->transform().setPosition({1, 0, 0});
    EXPECT_FALSE(ps->isPlaying());
    ps->play();
    // The burst comes out inside play itself, before any frame has run.
    EXPECT_EQ(ps->particles().size(), 12u);
    engine.step(kFrame);
    ASSERT_EQ(model.drawList().billboards.size(), 12u);
    const BillboardItem& b = model.drawList().billboards[0];
    EXPECT_NEAR(Vec3::distance(b.position, {1, 0, 0}), 2 * kFrame, 1e-4);
    EXPECT_LT(b.size.x, ps->startSize);
    EXPECT_LT(b.color.a, 1.0f);

    // A lifetime of 0.5 is 30 frames; 41 in all leave a margin.
    for (int i = 0; i < 40; ++i) engine.step(kFrame);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(model.drawList().billboards.empty());
}

TEST_F(ParticleFixture, EmissionStreamsAtItsRateForItsDuration) {
    ps->burstCount = 0;
    ps->rateOverTime = 60;
    ps->duration = 0.5f;
    ps->startLifetime = 5;
    ps->play();
    for (int i = 0; i < 60; ++i) engine.step(kFrame);
    // 60 per second for half a second is 30, give or take one at the edges. None has died, as the
    // lifetime of 5 outlasts the one second run.
    EXPECT_NEAR(double(ps->particles().size()), 30.0, 1.0);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleFixture, FrozenAtTimeScaleZeroAndCappedAtMaxParticles) {
    ps->burstCount = 500;
    ps->maxParticles = 50;
    ps->play();
    EXPECT_EQ(ps->particles().size(), 50u);
    engine.setTimeScale(0);
    // Taken as a copy, so later changes to the particle cannot alter the value compared.
    const Vec3 p = ps->particles()[0].position;
    for (int i = 0; i < 100; ++i) engine.step(kFrame);
    EXPECT_EQ(ps->particles().size(), 50u);
    EXPECT_EQ(ps->particles()[0].position, p);
}

TEST_F(ParticleFixture, ParticlesStayWhereEmittedWhenTheEmitterMoves) {
    ps->burstCount = 1;
    ps->startSpeed = 0;
    ps->shapeRadius = 0;
    ps->play();
    ps->transform().setPosition({10, 0, 0});
    engine.step(kFrame);
    EXPECT_EQ(ps->particles()[0].position, Vec3::zero());
}

TEST_F(ParticleFixture, InactiveSystemIsNotDrawnAndEffectsLeaveTheGameRandomAlone) {
    // Same seed as the engine's generator. If the burst had drawn a number from that one, the two
    // would be out of step at the comparison below.
    Random reference(engine.options().seed);
    ps->play();
    ps->gameObject().setActive(false);
    engine.step(kFrame);
    EXPECT_TRUE(model.drawList().billboards.empty());
    EXPECT_EQ(engine.random().range(0, 1000000), reference.range(0, 1000000));
}

}  // namespace
