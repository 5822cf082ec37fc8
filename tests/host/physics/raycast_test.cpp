/*
 * Casts single rays at hand-placed shapes whose answers can be worked out from their positions. A
 * table of cases runs against one shared row of shapes, and the separate tests each build a small
 * scene to check which collider is reported, or that none is. Each cast returns whether it hit and
 * fills a RaycastHit, so the tests assert the bool before they read the hit. After moving an
 * object or changing its layer the tests call syncTransforms before casting; enabling, activating
 * and trigger flags are expected to count without that call.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "host/physics/physics_fixture.h"

namespace {

using host::Vec3;
using host::physics::QueryTriggerInteraction;
using host::physics::RaycastHit;
using spook_test::PhysicsScene;

// One ray and its answer. dir need not have unit length, as the test normalises its own copy.
// distance is in metres along the ray and is not looked at when hits is false.
struct ShapeCase {
    const char* name;
    Vec3 origin, dir;
    float maxDistance;
    bool hits;
    float distance;
};

// Lets gtest print a failing case as a sentence. It is found by argument-dependent lookup, so it
// has to stay in the namespace of ShapeCase.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name << ": from " << c.origin << " along " << c.dir << " up to " << c.maxDistance
        << " m: ";
    if (c.hits)
        *os << "hits at " << c.distance << " m";
    else
        *os << "misses";
}

// One of each shape, 5 m down +z from the origin of its row (x = 0, 10, 20).
class RayShapes : public ::testing::TestWithParam<ShapeCase> {
protected:
    // Sizes are full lengths: the 2 m box at z = 5 has its front face at z = 4. Rows lie 10 m
    // apart in x, so a ray along z meets only the shape of its own row.
    void SetUp() override {
        s.box("box", {0, 0, 5}, {2, 2, 2});
        s.sphere("sphere", {10, 0, 5}, 1);
        s.capsule("capsule", {20, 0, 5}, 0.5f, 3);            // upright: y from -1.5 to 1.5
        s.box("turned", {30, 0, 5}, {2, 2, 2}, {0, 45, 0});   // a corner faces the ray
        s.capsule("lying", {40, 0, 5}, 0.5f, 3, {0, 0, 90});  // along x
        // The collider keeps its default size and the object's scale stretches it. The table
        // expects the front at 5 - 4 / 2 = 3, and a hit 0.9 m off centre, inside the half width of
        // 1.
        s.object("scaled", {50, 0, 5}, {}, {2, 1, 4})->addComponent<host::physics::BoxCollider>();
        s.physics.syncTransforms();
    }
    PhysicsScene s;
};

// The point is compared with one computed here from the normalised direction, so a direction of
// {0, 0, 7} must still give 4 m and not 4 / 7.
TEST_P(RayShapes, ReportsTheNearestSurfaceAlongTheRay) {
    const ShapeCase& c = GetParam();
    RaycastHit hit;
    bool got = s.physics.raycast(c.origin, c.dir, hit, c.maxDistance);
    ASSERT_EQ(got, c.hits);
    if (!c.hits) return;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    Vec3 expectedPoint = c.origin + c.dir.normalized() * c.distance;
    EXPECT_NEAR((hit.point - expectedPoint).magnitude(), 0, 1e-4f);
    EXPECT_EQ(hit.transform, &hit.collider->transform());
}

// The length limit is inclusive: 4 m reaches the face at 4 and 3.9 m does not. The upright
// capsule's 3 m include its caps, whose centres sit at y = 1 and -1. A ray at y = 1.25 therefore
// passes 0.25 above a cap centre and meets the cap sqrt(0.5² - 0.25²) = 0.433 m before z = 5. The
// names become test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RayShapes,
    ::testing::Values(
        ShapeCase{"box_front", {0, 0, 0}, {0, 0, 1}, 100, true, 4},
        ShapeCase{"box_too_short", {0, 0, 0}, {0, 0, 1}, 3.9f, false, 0},
        ShapeCase{"box_exactly_long_enough", {0, 0, 0}, {0, 0, 1}, 4, true, 4},
        ShapeCase{"box_passes_beside", {1.01f, 0, 0}, {0, 0, 1}, 100, false, 0},
        ShapeCase{"box_unnormalised_direction", {0, 0, 0}, {0, 0, 7}, 100, true, 4},
        ShapeCase{"box_from_behind", {0, 0, 10}, {0, 0, -1}, 100, true, 4},
        ShapeCase{"sphere_centre", {10, 0, 0}, {0, 0, 1}, 100, true, 4},
        ShapeCase{"sphere_grazing_miss", {11.01f, 0, 0}, {0, 0, 1}, 100, false, 0},
        ShapeCase{"capsule_side", {20, 0, 0}, {0, 0, 1}, 100, true, 4.5f},
        ShapeCase{"capsule_top_cap",
                  {20, 1.25f, 0},
                  {0, 0, 1},
                  100,
                  true,
                  5 - std::sqrt(0.25f - 0.0625f)},
        ShapeCase{"capsule_above", {20, 1.6f, 0}, {0, 0, 1}, 100, false, 0},
        ShapeCase{"capsule_down_its_axis", {20, 10, 5}, {0, -1, 0}, 100, true, 8.5f},
        ShapeCase{"turned_box_corner", {30, 0, 0}, {0, 0, 1}, 100, true, 5 - std::sqrt(2.0f)},
        ShapeCase{"lying_capsule_end", {38, 0, 5}, {1, 0, 0}, 100, true, 0.5f},
        ShapeCase{"scaled_box", {50, 0, 0}, {0, 0, 1}, 100, true, 3},
        ShapeCase{"scaled_box_wide", {50.9f, 0, 0}, {0, 0, 1}, 100, true, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The farther box is added first, so returning the first collider found would fail. With the
// sphere disabled the same ray goes on to the box face at 9 - 0.5 = 8.5.
TEST(Raycast, TheNearestOfSeveralCollidersWins) {
    PhysicsScene s;
    auto* far = s.box("far", {0, 0, 9}, {1, 1, 1});
    auto* near = s.sphere("near", {0, 0, 4}, 0.5f);
    RaycastHit hit;
    ASSERT_TRUE(s.physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.normal.z, -1, 1e-5f);
    near->setEnabled(false);
    ASSERT_TRUE(s.physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, far);
    EXPECT_NEAR(hit.distance, 8.5f, 1e-5f);
}

TEST(Raycast, TheDefaultMaskSkipsTheIgnoreLayerAndAnExplicitMaskPicksLayers) {
    PhysicsScene s;
    auto* ignored = s.box("ignored", {0, 0, 3}, {1, 1, 1});
    ignored->gameObject().setLayer(host::physics::kIgnoreRaycastLayer);
    auto* wall = s.box("wall", {0, 0, 6}, {1, 1, 1});
    wall->gameObject().setLayer(8);
    s.physics.syncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(s.physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, wall);
    ASSERT_TRUE(s.physics.raycast({0, 0, 0}, {0, 0, 1}, hit, 100, host::physics::kAllLayers));
    EXPECT_EQ(hit.collider, ignored);
    // Neither box is on layer 0, so this mask leaves nothing to hit.
    EXPECT_FALSE(s.physics.raycast({0, 0, 0}, {0, 0, 1}, hit, 100, host::physics::layerBit(0)));
    ASSERT_TRUE(s.physics.raycast({0, 0, 0}, {0, 0, 1}, hit, 100, host::physics::layerBit(8)));
    EXPECT_EQ(hit.collider, wall);
}

// The argument of the call wins over the world's flag in both directions: Ignore skips the trigger
// while the world hits triggers, and Collide finds it once the world does not.
TEST(Raycast, TriggersAreHitUnlessTheCallOrTheWorldSaysOtherwise) {
    PhysicsScene s;
    auto* trigger = s.box("trigger", {0, 0, 3}, {1, 1, 1});
    trigger->isTrigger = true;
    auto* solid = s.box("solid", {0, 0, 6}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(s.physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, trigger);
    ASSERT_TRUE(s.physics.raycast({0, 0, 0}, {0, 0, 1}, hit, 100,
                                  host::physics::kDefaultRaycastLayers,
                                  QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, solid);
    s.physics.queriesHitTriggers = false;
    ASSERT_TRUE(s.physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, solid);
    ASSERT_TRUE(s.physics.raycast({0, 0, 0}, {0, 0, 1}, hit, 100,
                                  host::physics::kDefaultRaycastLayers,
                                  QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider, trigger);
}

TEST(Raycast, ARayStartingInsideAColliderSkipsItAndFindsWhatLiesBeyond) {
    PhysicsScene s;
    auto* self = s.capsule("mob", {0, 1, 0}, 0.5f, 2);
    auto* place = s.box("place", {0, 1, 5}, {2, 2, 2});
    auto* ball = s.sphere("ball", {0, 1, 10}, 1);
    RaycastHit hit;
    ASSERT_TRUE(s.physics.raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, place);
    // The origin is the centre of the box, so its far face must not count as a hit. The ball's
    // near side is at z = 10 - 1 = 9, which is 4 m on.
    ASSERT_TRUE(s.physics.raycast({0, 1, 5}, {0, 0, 1}, hit));  // from the hide place's centre
    EXPECT_EQ(hit.collider, ball);
    EXPECT_NEAR(hit.distance, 4, 1e-5f);
    EXPECT_FALSE(s.physics.raycast({0, 1, 10}, {0, 0, 1}, hit));
    (void)self;
}

TEST(Raycast, FollowsMovedAndDeactivatedObjectsAtTheNextSync) {
    PhysicsScene s;
    auto* box = s.box("box", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    box->transform().setPosition({0, 0, 8});
    s.physics.syncTransforms();
    ASSERT_TRUE(s.physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-5f);
    // No syncTransforms follows the switch off or on, and the next cast must still see each
    // change.
    box->gameObject().setActive(false);
    EXPECT_FALSE(s.physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
    box->gameObject().setActive(true);
    EXPECT_TRUE(s.physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
}

TEST(Raycast, BadInputIsAClearError) {
    PhysicsScene s;
    s.box("box", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    EXPECT_THROW((void)s.physics.raycast({0, 0, 0}, {0, 0, 0}, hit), std::invalid_argument);
    EXPECT_THROW((void)s.physics.raycast({0, 0, 0}, {NAN, 0, 1}, hit), std::invalid_argument);
    EXPECT_THROW((void)s.physics.raycast({INFINITY, 0, 0}, {0, 0, 1}, hit), std::invalid_argument);
    // A negative length is no error, unlike the inputs above: the ray just finds nothing.
    EXPECT_FALSE(s.physics.raycast({0, 0, 0}, {0, 0, 1}, hit, -1));
    // Assigning the size is accepted; the check comes when worldShape is asked for. The message
    // must name both the object and the field, so that a bad scene can be traced. FAIL returns
    // from the test and does not throw, so the catch below cannot swallow it.
    try {
        auto* o = s.engine.scene().createObject("bad");
        auto* c = o->addComponent<host::physics::BoxCollider>();
        c->size = {1, -1, 1};
        (void)c->worldShape();
        FAIL() << "a negative size was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("/bad"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("size"), std::string::npos) << e.what();
    }
}

}  // namespace
