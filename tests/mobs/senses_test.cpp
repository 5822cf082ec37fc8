/*
 * Checks what a mob can see and feel of the monster, by placing real colliders in a scene and
 * querying the mob's senses directly. The fixture puts the mob at the origin facing +z; a test
 * moves the monster around it, syncs the physics and compares the two answers. A table covers the
 * limits of sight, single tests cover obstacles and the differences between the two senses, and a
 * derived fixture adds the drawn sectors. Positions must be synced before a query, because no
 * frame runs in between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/physics/collider.h"
#include "host/render/mesh_filter.h"
#include "mob_scene.h"
#include "mobs/visability_component.h"
#include "mobs/vision_draw_component.h"
#include "player/player_component.h"

namespace {

using namespace Orvane;
using host::Vec3;
using mobs_test::MobScene;

// A capsule from just below the feet to head height, as the shipped characters have, so a
// ray cast from a character's feet starts inside its own collider and meets the other's.
host::physics::CapsuleCollider* body(host::GameObject& o, float radius) {
    // The centre at 0.8 less half the height of 0.9 puts the bottom at -0.1, so a ray at foot
    // level passes through the capsule and not under it.
    auto* c = o.addComponent<host::physics::CapsuleCollider>();
    c->center = {0, 0.8f, 0};
    c->radius = radius;
    c->height = 1.8f;
    return c;
}

class Senses : public MobScene {
public:
    Senses() {
        mob = scene().createObject("Mob");
        body(*mob, 0.35f);
        senses = mob->addComponent<VisabilityComponent>();
        senses->_visionDistance = 5;
        // This is the full opening, so sight reaches 45 degrees to either side of forward.
        senses->_visionAngle = 90;
        senses->_feelDistance = 1.5f;
        monster = scene().createObject("Monster");
        body(*monster, 0.45f);
        monster->addComponent<PlayerComponent>();
    }
    // The monster at distance d (horizontal), angle a degrees off the mob's forward, height h.
    void place(float d, float a, float h = 0) {
        const float r = a * host::kDeg2Rad;
        // Angle 0 is +z and a positive angle turns toward +x, the mob's right. The height is added
        // apart from d, so the 3D distance is the root of d² + h².
        monster->transform().setPosition({d * std::sin(r), h, d * std::cos(r)});
        physics.syncTransforms();
    }
    host::GameObject* wall(Vec3 at, Vec3 size) {
        // The position is the centre of the box and the size its full extent: at z = 2 with a
        // depth of 0.2 it fills 1.9 to 2.1.
        auto* w = scene().createObject("Wall");
        w->transform().setPosition(at);
        w->addComponent<host::physics::BoxCollider>()->size = size;
        physics.syncTransforms();
        return w;
    }
    bool sees() const { return senses->CanSee(monster->transform()); }
    bool feels() const { return senses->CanFeel(monster->transform()); }

    host::GameObject* mob = nullptr;
    VisabilityComponent* senses = nullptr;
    host::GameObject* monster = nullptr;
};

struct SightCase {
    const char* name;
    float distance;  // horizontal, to the monster's centre line
    float angle;     // degrees off forward
    float height;    // of the monster's feet above the mob's
    bool seen;
};

class SensesSight : public Senses, public ::testing::WithParamInterface<SightCase> {};

// The collider is hit before the centre line, so the ray reaches it even at the full reach.
TEST_P(SensesSight, ReachIsHorizontalAndTheConeIncludesItsEdge) {
    const SightCase& c = GetParam();
    place(c.distance, c.angle, c.height);
    EXPECT_EQ(sees(), c.seen);
}

// In AtTheReachButLower the 3D distance is about 5.04 m, over the reach of 5, yet the monster is
// seen because only the horizontal 5 m count.
INSTANTIATE_TEST_SUITE_P(Cone, SensesSight,
                         ::testing::Values(SightCase{"StraightAhead", 3, 0, 0, true},
                                           SightCase{"ExactlyAtTheReach", 5, 0, 0, true},
                                           SightCase{"JustBeyondTheReach", 5.001f, 0, 0, false},
                                           SightCase{"ExactlyOnTheRightEdge", 3, 45, 0, true},
                                           SightCase{"ExactlyOnTheLeftEdge", 3, -45, 0, true},
                                           SightCase{"JustOutsideTheCone", 3, 45.1f, 0, false},
                                           SightCase{"Behind", 1, 180, 0, false},
                                           SightCase{"AtTheReachButLower", 5, 0, -0.6f, true},
                                           SightCase{"ReachAndEdgeTogether", 5, 45, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Senses, AWallOrAnotherMobHidesTheMonsterFromSight) {
    place(4, 0);
    ASSERT_TRUE(sees());
    auto* other = scene().createObject("OtherMob");
    body(*other, 0.35f);
    other->transform().setPosition({0, 0, 2});
    physics.syncTransforms();
    EXPECT_FALSE(sees());
    // At x = 3 the other mob's radius of 0.35 no longer touches the line along x = 0. Seeing the
    // monster again here shows that the wall alone causes the next failure.
    other->transform().setPosition({3, 0, 2});
    physics.syncTransforms();
    ASSERT_TRUE(sees());
    wall({0, 1, 2}, {2, 2, 0.2f});
    EXPECT_FALSE(sees());
}

TEST_F(Senses, FeelWorksBehindTheMobButNotBehindAWall) {
    place(1.2f, 180);
    EXPECT_FALSE(sees());
    EXPECT_TRUE(feels());
    // The wall fills z from -0.65 to -0.55, between the mob's capsule, which ends at -0.35, and
    // the monster's, which starts at -0.75.
    wall({0, 1, -0.6f}, {2, 2, 0.1f});
    EXPECT_FALSE(feels());
}

TEST_F(Senses, FeelMeasuresIn3DWhereSightMeasuresFlat) {
    // Both senses now reach 1.5 m, so different answers can only come from how they measure.
    senses->_visionDistance = 1.5f;
    place(1.4f, 0, 0);
    EXPECT_TRUE(feels());
    EXPECT_TRUE(sees());
    place(1.4f, 0, -0.6f);  // 1.52 m away in 3D, 1.4 m on the ground
    EXPECT_FALSE(feels());
    EXPECT_TRUE(sees());
}

TEST_F(Senses, SightTakesAnyMonsterFeelOnlyTheOneAskedAbout) {
    auto* other = scene().createObject("OtherMonster");
    body(*other, 0.45f);
    other->addComponent<PlayerComponent>();
    // The other monster's capsule starts at z = 0.35 and the target's at 0.95, so the ray meets
    // the other one first.
    other->transform().setPosition({0, 0, 0.8f});
    place(1.4f, 0);
    physics.syncTransforms();
    EXPECT_TRUE(sees()) << "the first hit carries a PlayerComponent";
    EXPECT_FALSE(feels()) << "the first hit is not the target itself";
}

TEST_F(Senses, AMonsterStraightAboveIsNeitherSeenNorFelt) {
    // At 1 m the monster is within the feel reach of 1.5 and the sight reach of 5, so distance is
    // not what rules it out.
    place(0, 0, 1);
    EXPECT_FALSE(sees());
    EXPECT_FALSE(feels());
}

class SensesDraws : public Senses {
public:
    SensesDraws() {
        sight = drawObject("Sight");
        feel = drawObject("Feel");
        senses->_visionDrawComponent = sight;
        senses->_feelDrawComponent = feel;
    }
    VisionDrawComponent* drawObject(const char* name) {
        // As a child of the mob the sector moves and turns with it. The MeshFilter is needed
        // because drawing fails on an object without one.
        auto* o = scene().createObject(name, &mob->transform());
        o->addComponent<host::render::MeshFilter>();
        auto* d = o->addComponent<VisionDrawComponent>();
        d->_meshResolution = 1;
        return d;
    }
    VisionDrawComponent* sight = nullptr;
    VisionDrawComponent* feel = nullptr;
};

TEST_F(SensesDraws, TheSectorsAreDrawnBeforeTheFirstFrame) {
    frames();
    EXPECT_FLOAT_EQ(sight->_visionAngle, 90);
    EXPECT_FLOAT_EQ(sight->_visionDistance, 5);
    // Feel is drawn over what sight leaves of the circle: 360 - 90 = 270 degrees.
    EXPECT_FLOAT_EQ(feel->_visionAngle, 270);
    EXPECT_FLOAT_EQ(feel->_visionDistance, 1.5f);
    ASSERT_NE(sight->visionMesh(), nullptr);
    ASSERT_NE(feel->visionMesh(), nullptr);
}

TEST_F(SensesDraws, TurningTheDrawsOffAndOnHidesAndShowsBoth) {
    senses->TurnOffDraws();
    EXPECT_FALSE(sight->gameObject().activeSelf());
    EXPECT_FALSE(feel->gameObject().activeSelf());
    senses->TurnOnDraws();
    EXPECT_TRUE(sight->gameObject().activeSelf());
    EXPECT_TRUE(feel->gameObject().activeSelf());
}

TEST_F(Senses, MissingDrawComponentsAreNamed) {
    // The plain fixture leaves both draw components unset. FAIL returns from the test if nothing
    // is thrown, and an exception of another type would not be caught here.
    try {
        senses->DrawVisions();
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("_feelDrawComponent"), std::string::npos);
    }
}

}  // namespace
