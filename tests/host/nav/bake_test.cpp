/*
 * Bakes navigation meshes from small box scenes and checks where agents, sampled points and paths
 * end up. Tests set up a NavScene with shapes or obstacles and then call buildNavMesh on its
 * surface, since there is no mesh to ask before that. Expected distances come from one sum: half
 * the size of a shape plus the agent's radius of 0.5, less a little for the bake's cells. Carving
 * obstacles cut the baked mesh, so a cut can go without a new bake. Bad settings and shapes throw,
 * and a table of such cases checks the state the engine is left in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

#include "host/nav/nav_fixture.h"
#include "host/render/draw_list.h"

namespace {

using host::Vec3;
using host::nav::NavMeshHit;
using spook_test::NavScene;

// Distance along the floor only. Height is left out because the mesh may lie slightly above or
// below the floor.
float flat(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST(NavBake, APathGoesAroundTheFurnitureAndArrivesExactly) {
    NavScene s;
    s.box("table", {0, 0.5f, 0}, {4, 1, 4});
    s.surface->buildNavMesh();
    ASSERT_FALSE(s.nav.mesh()->empty());
    // Start and target are 0.3 off the middle line, which makes one way round the table the
    // shorter one. The straight line between them would still cross it.
    auto* a = s.agent({-6, 0, 0.3f});
    ASSERT_TRUE(a->setDestination({6, 0, 0.3f}));
    float widest = 0;
    // Ends when the agent has no path left. The cap of 600 frames keeps an agent that gets stuck
    // from hanging the test; the checks on its end position then fail.
    for (int i = 0; i < 600 && a->hasPath(); ++i) {
        s.frames(1);
        Vec3 p = a->transform().position();
        widest = std::max(widest, std::fabs(p.z));
        // The table reaches 2 to each side of the origin, so a position with both values below 2
        // lies inside its footprint.
        EXPECT_FALSE(std::fabs(p.x) < 2 && std::fabs(p.z) < 2)
            << "walked through the table at " << p.x << "," << p.z;
    }
    EXPECT_GT(widest, 2.4f);  // around the table, at least the agent's radius clear of it
    Vec3 end = a->transform().position();
    EXPECT_NEAR(end.x, 6, 0.001f);
    EXPECT_NEAR(end.z, 0.3f, 0.001f);
    // On arrival the agent must be at rest exactly, not just slow, so the velocity is compared
    // without a tolerance.
    EXPECT_EQ(a->velocity().x, 0.0f);
    EXPECT_EQ(a->velocity().z, 0.0f);
    EXPECT_EQ(a->velocity().y, 0.0f);
}

TEST(NavBake, FurnitureTopsAndFootprintsAreNotWalkable) {
    NavScene s;
    s.box("table", {0, 0.4f, 0}, {4, 0.8f, 4});
    s.surface->buildNavMesh();
    NavMeshHit hit;
    // Asks from the middle of the table top. If the top were walkable the answer would be right
    // there, so a hit at floor height and at least 2.4 away shows that both the top and the ground
    // beneath are left out.
    ASSERT_TRUE(s.nav.samplePosition({0, 0.8f, 0}, hit, 1000));
    EXPECT_GE(flat(hit.position, {0, 0, 0}), 2.4f);  // table half size plus the agent radius
    EXPECT_NEAR(hit.position.y, 0, 0.2f);
}

TEST(NavBake, TriggersAgentsAndExcludedLayersTakeNoPartInTheBake) {
    NavScene s;
    // The three spots are blocked by a trigger, a box on layer 9 and an agent's own collider, each
    // of which the bake has to pass over.
    s.box("trigger", {0, 0.5f, 0}, {4, 1, 4})->isTrigger = true;
    s.box("other layer", {5, 0.5f, 5}, {2, 1, 2})->gameObject().setLayer(9);
    auto* mob = s.agent({-5, 0, -5});
    mob->gameObject().addComponent<host::physics::CapsuleCollider>();
    // Every bit except bit 9, so only the box on that layer is left out.
    s.surface->layerMask = ~(1 << 9);
    s.surface->buildNavMesh();
    NavMeshHit hit;
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{5, 0, 5}, Vec3{-5, 0, -5}}) {
        // The small search radius makes this strict: had the trigger been baked, the nearest mesh
        // would be about 2.5 away and nothing would be found within 0.5.
        ASSERT_TRUE(s.nav.samplePosition(p, hit, 0.5f)) << p.x << "," << p.z;
        EXPECT_LT(flat(hit.position, p), 0.01f);
    }
}

TEST(NavBake, ACarvingObstacleBlocksAndSwitchedOffAndRebakedFreesItsFootprint) {
    NavScene s;
    auto* place = s.box("hide place", {3, 0.75f, 0}, {2, 1.5f, 2});
    // As a trigger the box takes no part in the bake, so whatever blocks this spot comes from the
    // obstacle alone.
    place->isTrigger = true;
    auto* obstacle = place->gameObject().addComponent<host::nav::NavigationObstacle>();
    obstacle->size = {2, 1.5f, 2};
    obstacle->setCarving(true);
    s.surface->buildNavMesh();
    NavMeshHit hit;
    ASSERT_TRUE(s.nav.samplePosition({3, 0, 0}, hit, 1000));
    // The size is 2, so the sum is 1 + 0.5 = 1.5, and 1.4 leaves room for the cells.
    EXPECT_GE(flat(hit.position, {3, 0, 0}), 1.4f);  // cut: half size plus radius, near enough
    auto* a = s.agent({-5, 0, 0});
    // A target inside the cut is still accepted; the path then leads to the nearest point that can
    // be reached.
    ASSERT_TRUE(a->setDestination({3, 0, 0}));
    s.runToArrival(*a);
    EXPECT_GE(flat(a->transform().position(), {3, 0, 0}), 1.4f);  // the path ends at the cut's edge
    EXPECT_EQ(a->velocity(), Vec3{});

    obstacle->setCarving(false);
    s.surface->buildNavMesh();
    ASSERT_TRUE(s.nav.samplePosition({3, 0, 0}, hit, 1000));
    EXPECT_LT(flat(hit.position, {3, 0, 0}), 0.01f);
    // The agent stands at the edge of the old cut, and the same target now has to bring it all the
    // way in.
    ASSERT_TRUE(a->setDestination({3, 0, 0}));
    s.runToArrival(*a);
    EXPECT_NEAR(a->transform().position().x, 3, 0.001f);
    EXPECT_NEAR(a->transform().position().z, 0, 0.001f);
}

TEST(NavBake, ARebakeKeepsTheCutsOfObstaclesThatStillCarve) {
    NavScene s;
    // The crate has no collider, so the hole in the mesh can only come from its obstacle.
    auto* o = s.engine.scene().createObject("crate");
    o->transform().setPosition({0, 0.5f, 0});
    auto* obstacle = o->addComponent<host::nav::NavigationObstacle>();
    obstacle->shape = host::nav::ObstacleShape::Cylinder;
    obstacle->radius = 1;
    obstacle->height = 1;
    obstacle->setCarving(true);
    s.surface->buildNavMesh();
    // The second bake must put the cut back without the obstacle being touched in between.
    s.surface->buildNavMesh();
    NavMeshHit hit;
    ASSERT_TRUE(s.nav.samplePosition({0, 0, 0}, hit, 1000));
    // Radius 1 plus 0.5 would be 1.5; the limit is looser here than for the boxes.
    EXPECT_GE(flat(hit.position, {0, 0, 0}), 1.2f);
    obstacle->setCarving(false);  // without a re-bake the cut goes too
    ASSERT_TRUE(s.nav.samplePosition({0, 0, 0}, hit, 1000));
    EXPECT_LT(flat(hit.position, {0, 0, 0}), 0.01f);
}

// A bake of unchanged shapes keeps the mesh and cuts it again; the result is what a bake makes.
TEST(NavBake, ABakeOfTheSameShapesKeepsTheMeshAndMatchesAFreshBake) {
    NavScene s;
    s.box("table", {-4, 0.5f, 2}, {2, 1, 3});
    auto* place = s.box("hide place", {3, 0.75f, 0}, {2, 1.5f, 2});
    place->isTrigger = true;
    auto* obstacle = place->gameObject().addComponent<host::nav::NavigationObstacle>();
    obstacle->size = {2, 1.5f, 2};
    obstacle->setCarving(true);
    auto* crate = s.engine.scene().createObject("crate");
    crate->transform().setPosition({0, 0.5f, -5});
    auto* crateCut = crate->addComponent<host::nav::NavigationObstacle>();
    crateCut->size = {1, 1, 1};
    crateCut->setCarving(true);
    s.surface->buildNavMesh();
    // Reads the mesh anew on each call, so it can be used before and after a bake.
    const auto edges = [&] {
        std::vector<Vec3> e;
        s.nav.mesh()->appendEdges(e);
        return e;
    };
    // Exact on purpose: the same edges in another order, or with tiny differences, count as a
    // different mesh.
    const auto same = [](const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!(a[i] == b[i])) return false;
        return true;
    };
    const std::vector<Vec3> cut = edges();

    // The obstacle switched off, and the crate's cut moved without its late update.
    obstacle->setCarving(false);
    crate->transform().setPosition({1, 0.5f, -5});
    // The version tells a new mesh from one that was kept and only cut differently.
    const std::uint64_t version = s.nav.meshVersion();
    s.surface->buildNavMesh();
    EXPECT_EQ(s.nav.meshVersion(), version) << "the same shapes keep the mesh";
    const std::vector<Vec3> kept = edges();
    // The version stayed, yet the edges must differ, because one cut has gone and the other has
    // moved.
    EXPECT_FALSE(same(kept, cut));

    // Two changes of the radius force two real bakes, the second with the first settings again.
    // 0.5 and 0.75 are exact as floats, so adding and taking away 0.25 gives back precisely the
    // old radius.
    s.surface->agentRadius += 0.25f;  // other settings: a bake
    s.surface->buildNavMesh();
    EXPECT_NE(s.nav.meshVersion(), version);
    s.surface->agentRadius -= 0.25f;
    s.surface->buildNavMesh();  // a fresh bake of the same shapes and settings
    EXPECT_TRUE(same(edges(), kept)) << "kept and cut again is what a fresh bake makes";

    // Only the added chair differs from the bake before, so a new version must be due to the
    // shapes and not the settings.
    const std::uint64_t baked = s.nav.meshVersion();
    s.box("chair", {6, 0.5f, 6}, {1, 1, 1});
    s.surface->buildNavMesh();
    EXPECT_NE(s.nav.meshVersion(), baked) << "a new shape is baked";
}

TEST(NavSample, FindsTheNearestPointWithinTheRadiusAndAreaMask) {
    NavScene s;
    s.surface->buildNavMesh();
    struct Case {
        Vec3 source;
        float radius;
        int mask;
        bool found;
    };
    // The floor is at height 0, so a point 3 above it is missed with radius 1 and found with
    // radius 4. The mesh ends near x = 9.5, so from x = 30 it is about 20.5 away, too far for
    // radius 5. A mask of 0 allows no area at all, -1 has every bit set, and 1 holds just the
    // lowest bit.
    for (const Case& c : {Case{{0, 0.5f, 0}, 1, host::nav::kAllAreas, true},
                          Case{{0, 3, 0}, 1, -1, false}, Case{{0, 3, 0}, 4, -1, true},
                          Case{{30, 0, 0}, 1000, -1, true}, Case{{30, 0, 0}, 5, -1, false},
                          Case{{0, 0, 0}, 1, 0, false}, Case{{0, 0, 0}, 1, 1, true}}) {
        NavMeshHit hit;
        bool got = s.nav.samplePosition(c.source, hit, c.radius, c.mask);
        EXPECT_EQ(got, c.found) << c.source.x << "," << c.source.y << " r " << c.radius << " mask "
                                << c.mask;
        EXPECT_EQ(hit.hit, got);
        if (got) {
            EXPECT_LE(hit.distance, c.radius);
        }
    }
    NavMeshHit far;
    ASSERT_TRUE(s.nav.samplePosition({30, 0, 1}, far, 1000));
    EXPECT_NEAR(far.position.x, 9.5f, 0.2f);  // the floor's edge less the agent radius
    // The nearest point lies straight across from the source, so z must stay at 1.
    EXPECT_NEAR(far.position.z, 1, 0.01f);
}

TEST(NavPath, CornersGoAroundFurnitureFromEndToEnd) {
    NavScene s;
    std::vector<Vec3> corners;
    // Before the first bake a path request has to fail quietly and leave the list empty.
    EXPECT_FALSE(s.nav.findPath({-6, 0, 0}, {6, 0, 0}, corners));  // nothing baked yet
    EXPECT_TRUE(corners.empty());
    s.box("table", {0, 0.5f, 0}, {4, 1, 4});
    s.surface->buildNavMesh();
    ASSERT_TRUE(s.nav.findPath({-6, 0, 0.3f}, {6, 0, 0.3f}, corners));
    // Start and end alone would be a straight line through the table, so at least one turn is
    // needed between them.
    ASSERT_GE(corners.size(), 3u);  // straight through is no path
    EXPECT_LT(flat(corners.front(), {-6, 0, 0.3f}), 0.01f);
    EXPECT_LT(flat(corners.back(), {6, 0, 0.3f}), 0.01f);
    for (std::size_t i = 1; i < corners.size(); ++i)
        for (float k = 0; k <= 1; k += 0.05f) {
            Vec3 p = corners[i - 1] + (corners[i] - corners[i - 1]) * k;
            EXPECT_FALSE(std::fabs(p.x) < 2 && std::fabs(p.z) < 2)
                << "through the table at " << p.x << "," << p.z;
        }
}

TEST(NavPath, AnUnreachableTargetEndsAtTheNearestReachablePoint) {
    NavScene s;
    // A walled pen in one corner of the floor: its inside cannot be reached from outside.
    s.box("north", {6, 1, 9}, {4.4f, 2, 0.4f});
    // The walls stand 2 from the middle of the pen at (6, 7). With a length of 4.4 and a thickness
    // of 0.4 they overlap at the corners and leave no gap.
    s.box("south", {6, 1, 5}, {4.4f, 2, 0.4f});
    s.box("west", {4, 1, 7}, {0.4f, 2, 4.4f});
    s.box("east", {8, 1, 7}, {0.4f, 2, 4.4f});
    s.surface->buildNavMesh();
    std::vector<Vec3> corners;
    ASSERT_TRUE(s.nav.findPath({-6, 0, -6}, {6, 0, 7}, corners));
    Vec3 end = corners.back();
    // The outer faces are 2.2 from the middle, and the radius makes that 2.7, which lies between
    // the two limits. Mesh inside the pen reaches only 2 - 0.2 - 0.5 = 1.3 to each side, so even
    // its corners, at about 1.84, are nearer than 2.
    EXPECT_GT(flat(end, {6, 0, 7}), 2.0f);  // outside the pen's walls
    EXPECT_LT(flat(end, {6, 0, 7}), 3.0f);  // but right beside them
}

TEST(NavBake, BadSettingsAreAnErrorNamingTheSurface) {
    NavScene s;
    s.surface->agentRadius = 0;
    try {
        s.surface->buildNavMesh();
        FAIL() << "a zero radius was accepted";
    } catch (const std::exception& e) {
        // The message has to name both the setting at fault and the object that holds the surface.
        EXPECT_NE(std::string(e.what()).find("radius"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("/surface"), std::string::npos) << e.what();
    }
}

TEST(NavDebug, LinesShowTheMeshAndPathsOnlyWhenSwitchedOn) {
    NavScene s;
    s.surface->buildNavMesh();
    host::render::DrawList list;
    // With a mesh in place but the switch off, nothing may be added to the list.
    s.nav.drawDebug(list);
    EXPECT_TRUE(list.debugLines.empty());
    s.nav.debugDraw = true;
    s.nav.drawDebug(list);
    EXPECT_FALSE(list.debugLines.empty());
    // Lines are stored as pairs of points, so an odd count would mean a line without an end.
    EXPECT_EQ(list.debugLines.size() % 2, 0u);
}

}  // namespace

namespace {

// setUp spoils a scene before its bake, and says is a part of the message, not the whole of it.
// The name goes to gtest unchanged, so it may hold only letters, digits and underscores.
struct BakeFailure {
    const char* name;
    std::function<void(spook_test::NavScene&)> setUp;
    const char* says;
};

// A row holds a function, which has no readable form, so a failing test prints the row's name.
void PrintTo(const BakeFailure& c, std::ostream* os) {
    *os << c.name;
}

class NavBakeFailure : public ::testing::TestWithParam<BakeFailure> {};

// Each once crashed the bake, overflowed its grids or played on without navigation.
TEST_P(NavBakeFailure, IsAnErrorThatStopsTheRunAndKeepsNothing) {
    spook_test::NavScene s;
    GetParam().setUp(s);
    try {
        s.surface->buildNavMesh();
        ADD_FAILURE() << "baked";
    } catch (const std::runtime_error& e) {
        // Both parts must be in one message: what is wrong, and which surface on which object it
        // concerns.
        EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("(NavigationSurface on /surface)"), std::string::npos);
    }
    // After a failed bake there is no mesh at all, and the engine has been asked to quit with a
    // code of its own.
    EXPECT_EQ(s.nav.mesh(), nullptr);
    EXPECT_TRUE(s.engine.quitRequested());
    EXPECT_EQ(s.engine.quitCode(), host::nav::NavigationSurface::kBakeFailedExitCode);
}

// The numbers in the texts follow from the settings. With cells of 1e-06 m, a radius of 0.5 m is
// 0.5 / 0.000001 = 500000 cells, far above 48.
INSTANTIATE_TEST_SUITE_P(
    Settings, NavBakeFailure,
    ::testing::Values(
        BakeFailure{"HugeAgentRadius", [](auto& s) { s.surface->agentRadius = 1e30f; },
                    "agent radius must be above 0 and at most 100 m"},
        BakeFailure{"TinyCells", [](auto& s) { s.surface->cellSize = 1e-6f; },
                    "an agent radius of 0.5 m is 500000 cells of 1e-06 m; at most 48"},
        BakeFailure{"FloorScaledAMillionTimes",
                    [](auto& s) {
                        // Thin and level with the floor, so it is only the width that goes too
                        // far.
                        s.box("huge floor", {0, -0.1f, 0}, {2e7f, 0.2f, 2e7f});
                    },
                    "the level spans 2e+07 x 2e+07 m"},
        BakeFailure{"TallTower",
                    [](auto& s) {
                        // Centred at 5000 with a height of 10000, so it stands on the floor. At
                        // 0.0833333 m a cell, 10002.2 m comes to just over 120026 cells, counted
                        // as 120027.
                        s.box("tower", {0, 5e3f, 0}, {1, 1e4f, 1});
                    },
                    "the level is 10002.2 m tall, 120027 cells of 0.0833333 m; at most 8191"},
        BakeFailure{"TallAgent",
                    [](auto& s) {
                        // Cells upwards are half the cell size, 0.005 m, so a height of 2 m takes
                        // 400 of them. The radius is lowered to 0.3 because that gives 30 cells,
                        // within the limit of 48; 0.5 would give 50 and fail for the radius
                        // instead.
                        s.surface->cellSize = 0.01f;
                        s.surface->agentRadius = 0.3f;
                        s.surface->agentHeight = 2;
                    },
                    "an agent height of 2 m is 400 cells of 0.005 m; at most 255"},
        BakeFailure{"NonFiniteCollider",
                    [](auto& s) {
                        // Each number is finite by itself, but half the size times the scale is 2
                        // * 3e38, beyond the largest float of about 3.4e38, so the corners become
                        // infinite.
                        s.box("far", {0, 0, 0}, {4, 4, 4})
                            ->gameObject()
                            .transform()
                            .setLocalScale({3e38f, 3e38f, 3e38f});
                    },
                    "a collider's corner is not a finite point"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST(NavBake, AnObstacleOutsideTheTilesOrNotFiniteCutsNothing) {
    spook_test::NavScene s;
    s.surface->buildNavMesh();
    // One place is far off along x and the other along z, both well outside the baked floor, and
    // carving is switched on after the bake.
    for (host::Vec3 at : {host::Vec3{1e30f, 0, 0}, host::Vec3{0, 0, -1e9f}}) {
        auto* o = s.engine.scene().createObject("far obstacle");
        o->transform().setPosition(at);
        o->addComponent<host::nav::NavigationObstacle>()->setCarving(true);
    }
    // These calls go straight to the mesh with an angle or a height that is not finite. A result
    // of 0 means that nothing was added.
    EXPECT_EQ(s.nav.mesh()->addBox({0, 0, 0}, {1, 1, 1}, std::nanf("")), 0u);
    EXPECT_EQ(s.nav.mesh()->addCylinder({0, std::numeric_limits<float>::infinity(), 0}, 1, 1), 0u);
    // Gives the obstacles time to update and try their cuts before the mesh is asked.
    s.frames(2);
    host::nav::NavMeshHit hit;
    ASSERT_TRUE(s.nav.samplePosition({0, 0, 0}, hit, 0.5f));  // the floor is whole
    EXPECT_LT(flat(hit.position, {0, 0, 0}), 0.01f);
}

}  // namespace
