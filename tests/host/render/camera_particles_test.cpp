#include <gtest/gtest.h>

#include "host/core/engine.h"
#include "host/render/camera.h"
#include "host/render/particle_system.h"
#include "host/render/render_model.h"
#include "host/render/virtual_camera.h"

using namespace host;
using namespace host::render;

namespace {

constexpr float kFrame = 1.0f / 60;

struct Mover final : Component {
    HOST_COMPONENT(Mover)
    Vec3 velocity;
    void update() override { transform().translate(velocity * engine().time().deltaTime); }
};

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

    EXPECT_EQ(cam->transform().position(), (Vec3{3, 10, -2}));
    const Vec3 toPlayer = (Vec3{3, 0, 4} - Vec3{3, 10, -2}).normalized();
    EXPECT_LT((cam->forward() - toPlayer).magnitude(), 1e-4f);
    EXPECT_EQ(model.drawList().camera.position, (Vec3{3, 10, -2}));
}

TEST_F(CameraFixture, FollowsAMovingTargetSmoothlyAndSettlesAtTheOffset) {
    vcam->damping = 0.2f;
    aimAtPlayer();
    engine.step(kFrame);
    auto* mover = player->addComponent<Mover>();
    mover->velocity = {6, 0, 0};
    engine.step(kFrame);
    const float lag = player->transform().position().x - cam->transform().position().x;
    EXPECT_GT(lag, 0.0f);  // behind the target while it moves
    EXPECT_LT(lag, 0.1f + 1e-4f);

    mover->velocity = {};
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
    player->transform().setPosition({5, 0, 0});
    for (int i = 0; i < 10; ++i) engine.step(kFrame);
    EXPECT_EQ(cam->transform().position(), before);
}

TEST_F(CameraFixture, DetachedFromItsParentItNoLongerMovesWithIt) {
    auto* carrier = engine.scene().createObject("Level");
    vcam->transform().setParent(&carrier->transform());
    aimAtPlayer();
    vcam->transform().setParent(nullptr);
    carrier->transform().setPosition({50, 0, 0});
    engine.step(kFrame);
    EXPECT_EQ(cam->transform().position(), vcam->followOffset);
}

TEST_F(CameraFixture, HighestPriorityVirtualCameraDrivesTheMainCamera) {
    auto* other = engine.scene().createObject("Other vcam")->addComponent<VirtualCamera>();
    other->transform().setPosition({0, 99, 0});
    other->priority = 20;
    aimAtPlayer();
    engine.step(kFrame);
    EXPECT_EQ(cam->transform().position(), (Vec3{0, 99, 0}));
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
    engine.step(kFrame);
    engine.step(kFrame);
    EXPECT_EQ(vcam->follow(), nullptr);
    EXPECT_EQ(cam->transform().position(), before);
}

struct ParticleFixture : ::testing::Test {
    Engine engine;
    RenderModel& model = RenderModel::install(engine);
    ParticleSystem* ps = engine.scene().createObject("Poof")->addComponent<ParticleSystem>();
};

TEST_F(ParticleFixture, PlayEmitsABurstThatFadesShrinksAndDies) {
    ps->burstCount = 12;
    ps->startLifetime = 0.5f;
    ps->lifetimeJitter = 0;
    ps->startSpeed = 2;
    ps->shapeRadius = 0;
    ps->transform().setPosition({1, 0, 0});
    EXPECT_FALSE(ps->isPlaying());
    ps->play();
    EXPECT_EQ(ps->particles().size(), 12u);
    engine.step(kFrame);
    ASSERT_EQ(model.drawList().billboards.size(), 12u);
    const BillboardItem& b = model.drawList().billboards[0];
    EXPECT_NEAR(Vec3::distance(b.position, {1, 0, 0}), 2 * kFrame, 1e-4);
    EXPECT_LT(b.size.x, ps->startSize);
    EXPECT_LT(b.color.a, 1.0f);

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
    Random reference(engine.options().seed);
    ps->play();
    ps->gameObject().setActive(false);
    engine.step(kFrame);
    EXPECT_TRUE(model.drawList().billboards.empty());
    EXPECT_EQ(engine.random().range(0, 1000000), reference.range(0, 1000000));
}

}  // namespace
