#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "mobs/vision_scene.h"

namespace {

using host::Vec3;
using Orvane::VisionDrawComponent;
using spook_test::VisionScene;

constexpr double kDeg = 3.14159265358979323846 / 180.0;
constexpr float kTolerance = 1e-4f;

// Where a ray at angle a (degrees, from +z toward +x) ends at distance d.
Vec3 along(double a, double d) {
    return {float(d * std::sin(a * kDeg)), 0, float(d * std::cos(a * kDeg))};
}

void expectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

const std::vector<Vec3>& vertices(const VisionDrawComponent& c) {
    return c.visionMesh()->vertices();
}

// Every vertex after the origin against the expected local points, in fan order, and the
// fan's triangles (0, j + 1, j + 2).
void expectFan(const VisionDrawComponent& c, const std::vector<Vec3>& points) {
    const auto& v = vertices(c);
    ASSERT_EQ(v.size(), points.size() + 1);
    expectNear(v[0], Vec3::zero(), "origin");
    for (std::size_t j = 0; j < points.size(); ++j)
        expectNear(v[j + 1], points[j], "vertex " + std::to_string(j + 1));
    const auto& t = c.visionMesh()->triangles();
    ASSERT_EQ(t.size(), points.empty() ? 0 : 3 * (points.size() - 1));
    for (std::size_t j = 0; j * 3 < t.size(); ++j) {
        EXPECT_EQ(t[3 * j], 0u);
        EXPECT_EQ(t[3 * j + 1], j + 1);
        EXPECT_EQ(t[3 * j + 2], j + 2);
    }
}

// ---------------------------------------------------------------------------------------
// How many rays a sector gets, with nothing in the way.

struct CountCase {
    const char* name;
    float resolution;  // rays per degree
    float angle;       // degrees
    int steps;         // -1: nothing is cast
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name << ": " << c.resolution << " rays a degree over " << c.angle << " degrees, ";
    if (c.steps < 0)
        *os << "nothing cast";
    else
        *os << c.steps << " steps";
}

class RayCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(RayCount, CastsStepsPlusOneRaysAcrossTheSectorOntoTheRim) {
    const CountCase& k = GetParam();
    VisionScene s;
    auto& c = s.cone({1, 0.5f, 2});
    c._meshResolution = k.resolution;
    c.DrawVision(k.angle, 5);

    if (k.steps < 0) {
        expectFan(c, {});
        return;
    }
    if (k.steps == 0) {  // the single ray's angle is not a number: no triangle
        EXPECT_EQ(vertices(c).size(), 2u);
        EXPECT_TRUE(c.visionMesh()->triangles().empty());
        return;
    }
    std::vector<Vec3> rim;
    for (int i = 0; i <= k.steps; ++i)
        rim.push_back(along(-k.angle / 2 + double(k.angle) * i / k.steps, 5));
    expectFan(c, rim);
}

INSTANTIATE_TEST_SUITE_P(Sectors, RayCount,
                         ::testing::Values(CountCase{"quarter_at_one_per_degree", 1, 90, 90},
                                           CountCase{"two_and_a_half_rounds_to_two", 0.5f, 5, 2},
                                           CountCase{"three_and_a_half_rounds_to_four", 0.5f, 7, 4},
                                           CountCase{"just_over_half_rounds_up", 0.5f, 1.2f, 1},
                                           CountCase{"below_half_a_step", 0.2f, 2, 0},
                                           CountCase{"negative_angle", 1, -30, -1},
                                           CountCase{"negative_resolution", -1, 90, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VisionDraw, FullCircleStartsAndEndsBehindTheObjectSoTheFanCloses) {
    VisionScene s;
    auto& c = s.cone({1, 0.5f, 2}, 30);
    c.DrawVision(360, 5);
    const auto& v = vertices(c);
    ASSERT_EQ(v.size(), 362u);
    EXPECT_EQ(c.visionMesh()->triangleCount(), 360u);
    expectNear(v[1], along(-180, 5), "first ray");
    expectNear(v[361], along(180, 5), "last ray");
    expectNear(v[181], along(0, 5), "heading");
}

// ---------------------------------------------------------------------------------------
// A wall across the view, 3 m ahead: rays hit it out to +-53.13 degrees, where it leaves
// the 5 m radius. Each place where the fan leaves the wall is bisected.

class WallAhead : public ::testing::Test {
protected:
    void SetUp() override {
        s.box("Wall", kMob + Vec3{0, 0, 3.1f}, {40, 2, 0.2f});
        c._edgeDistanceThreshold = 0.5f;
    }
    static Vec3 hit(double a) { return {float(3 * std::tan(a * kDeg)), 0, 3}; }
    static Vec3 rim(double a) { return along(a, 5); }

    static constexpr Vec3 kMob{1, 0.5f, 2};
    VisionScene s;
    VisionDrawComponent& c = s.cone(kMob);
};

TEST_F(WallAhead, BisectsEachEdgeAndPutsItsPointsBetweenTheTwoRays) {
    c._edgeResolveIterations = 6;
    c.DrawVision(180, 5);

    std::vector<Vec3> fan;
    for (int a = -90; a <= -54; ++a) fan.push_back(rim(a));
    // min side missed: the last miss it moved to, then the first hit
    fan.push_back(rim(-53.140625));
    fan.push_back(hit(-53.125));
    for (int a = -53; a <= 53; ++a) fan.push_back(hit(a));
    // min side hit: the last hit it moved to, then the miss closest to it
    fan.push_back(hit(53.125));
    fan.push_back(rim(53.140625));
    for (int a = 54; a <= 90; ++a) fan.push_back(rim(a));
    expectFan(c, fan);
}

TEST_F(WallAhead, NoBisectionStepsAddNoEdgePoints) {
    c._edgeResolveIterations = 0;
    c.DrawVision(180, 5);
    std::vector<Vec3> fan;
    for (int a = -90; a <= 90; ++a) fan.push_back(std::abs(a) <= 53 ? hit(a) : rim(a));
    expectFan(c, fan);
}

// ---------------------------------------------------------------------------------------
// Two rays at -2.5 and +2.5 degrees (one step), each with its own box ahead of it; the
// bisecting ray between them goes straight through the gap and misses. An edge search
// therefore adds exactly one point, on the rim straight ahead.

enum class Threshold { ExactDifference, JustBelowDifference, Given };

struct EdgeCase {
    const char* name;
    float leftAhead;   // metres to the left ray's box; 0: none
    float rightAhead;  // likewise for the right ray
    int boxLayer;
    Threshold rule;
    float threshold;  // for Threshold::Given
    bool searches;
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name << ": boxes " << c.leftAhead << " m and " << c.rightAhead << " m ahead on layer "
        << c.boxLayer << (c.searches ? ", searches" : ", no search");
}

class EdgeStart : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeStart, SearchesOnlyWhereNeighbouringRaysDisagree) {
    const EdgeCase& k = GetParam();
    VisionScene s;
    const Vec3 mob{0.5f, 0.5f, -1};
    auto& c = s.cone(mob);
    c._meshResolution = 0.2f;
    c._edgeResolveIterations = 1;
    if (k.leftAhead > 0)
        s.box("Left", mob + Vec3{-1.55f, 0, k.leftAhead + 0.1f}, {3, 1, 0.2f}, {}, k.boxLayer);
    if (k.rightAhead > 0)
        s.box("Right", mob + Vec3{1.55f, 0, k.rightAhead + 0.1f}, {3, 1, 0.2f}, {}, k.boxLayer);

    const float difference = std::fabs(c.VisionCast(-2.5f).Distance - c.VisionCast(2.5f).Distance);
    c._edgeDistanceThreshold = k.rule == Threshold::ExactDifference ? difference
                               : k.rule == Threshold::JustBelowDifference
                                   ? std::nextafter(difference, 0.0f)
                                   : k.threshold;
    c.DrawVision(5, 5);

    ASSERT_EQ(vertices(c).size(), k.searches ? 4u : 3u);
    if (k.searches) expectNear(vertices(c)[2], along(0, 5), "edge point");
}

INSTANTIATE_TEST_SUITE_P(
    Neighbours, EdgeStart,
    ::testing::Values(
        EdgeCase{"both_hit_exactly_the_threshold_apart", 2, 3, 0, Threshold::ExactDifference, 0,
                 false},
        EdgeCase{"both_hit_just_over_the_threshold_apart", 2, 3, 0, Threshold::JustBelowDifference,
                 0, true},
        EdgeCase{"hit_next_to_miss_whatever_the_threshold", 2, 0, 0, Threshold::Given, 1000, true},
        EdgeCase{"miss_next_to_hit", 0, 2, 0, Threshold::Given, 1000, true},
        EdgeCase{"both_miss", 0, 0, 0, Threshold::Given, 0, false},
        EdgeCase{"boxes_on_a_layer_the_mask_leaves_out", 2, 3, 4, Threshold::Given, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VisionDraw, AnEdgePointAtTheWorldOriginIsLeftOut) {
    // The bisecting ray straight ahead meets the box face exactly at (0, 0, 0) when the
    // object stands at height 0; raised a little, the same point is kept.
    for (float height : {0.0f, 0.25f}) {
        VisionScene s;
        s.box("Face", {5, 0, 0.1f}, {10.1f, 1, 0.2f});  // front face on z = 0, from x = -0.05
        auto& c = s.cone({0, height, -3});
        c._meshResolution = 0.2f;      // rays at -2.5 (misses) and +2.5 (hits)
        c._edgeResolveIterations = 2;  // 0 degrees hits the face, -1.25 misses it
        c.DrawVision(5, 5);
        EXPECT_EQ(vertices(c).size(), height == 0 ? 4u : 5u) << "height " << height;
    }
}

// ---------------------------------------------------------------------------------------
// Local space and the per-frame rebuild.

TEST(VisionDraw, VerticesAreInLocalSpaceAndTheRaysFollowTheHeading) {
    VisionScene s;
    auto& c = s.cone({2, 0.5f, 1});
    c.transform().setLocalScale({2, 2, 2});
    c.DrawVision(90, 5);
    const std::vector<Vec3> before = vertices(c);
    expectNear(before[46], {0, 0, 2.5f}, "5 m straight ahead at scale 2");

    // Moved and turned to face +x, where a wall stands 2 m away.
    c.transform().setPosition({-3, 0.5f, 4});
    c.transform().setEulerAngles({0, 90, 0});
    s.engine.step(1.0f / 60);
    ASSERT_EQ(vertices(c).size(), before.size());
    for (std::size_t j = 0; j < before.size(); ++j)
        expectNear(vertices(c)[j], before[j],
                   "unchanged in local space, vertex " + std::to_string(j));

    s.box("Wall", {-0.9f, 0.5f, 4}, {0.2f, 2, 10});
    s.engine.step(1.0f / 60);
    expectNear(vertices(c)[46], {0, 0, 1}, "2 m to the wall at scale 2");
    // The texture's u marks the fan's edge, also where a wall cut it short.
    const auto& uvs = c.visionMesh()->data().uvs;
    ASSERT_EQ(uvs.size(), vertices(c).size());
    EXPECT_EQ(uvs[0].x, 0) << "the centre";
    EXPECT_EQ(uvs[46].x, 1) << "the point on the wall";
    expectNear(c.DirFromAngle(0, false), {1, 0, 0}, "local angle 0 is the heading");
    expectNear(c.DirFromAngle(0, true), {0, 0, 1}, "global angle 0 is +z");
}

// Moves the wall 2 m in front of the cone during the frame's updates.
class WallMover final : public host::Component {
    HOST_COMPONENT(WallMover)
    host::Transform* wall = nullptr;
    void update() override { wall->setPosition({0, 0.5f, 2.1f}); }
};

TEST(VisionDraw, RebuildsAfterTheFrameUpdatesWithTheLastValuesGiven) {
    VisionScene s;
    auto& c = s.cone({0, 0.5f, 0});
    c.DrawVision(90, 5);
    c.UpdateVisionValues(30, 4);
    EXPECT_EQ(vertices(c).size(), 92u) << "stored, not drawn";

    auto* wall = s.box("Wall", {0, 0.5f, 50}, {10, 2, 0.2f});
    s.engine.scene().createObject("Mover")->addComponent<WallMover>()->wall = &wall->transform();
    s.engine.step(1.0f / 60);
    ASSERT_EQ(vertices(c).size(), 32u);
    expectNear(vertices(c)[16], {0, 0, 2}, "the wall where this frame's update put it");
    expectNear(vertices(c)[1], along(-15, 2 / std::cos(15 * kDeg)), "the new opening");
}

TEST(VisionDraw, AnInactiveObjectIsNotRebuilt) {
    VisionScene s;
    auto& c = s.cone({0, 0.5f, 0});
    c.DrawVision(90, 5);
    const auto version = c.visionMesh()->version();
    c.gameObject().setActive(false);
    s.engine.step(1.0f / 60);
    EXPECT_EQ(c.visionMesh()->version(), version);
    c.gameObject().setActive(true);
    s.engine.step(1.0f / 60);
    EXPECT_NE(c.visionMesh()->version(), version);
}

// A rebuild that comes out the same keeps the mesh's arrays; anything that changes them
// must still reach the mesh. Each case changes one thing after a first draw; the mesh must
// then be, to the bit, what a new cone drawn in the same place makes.
struct RedrawCase {
    const char* name;
    std::function<void(VisionScene&, VisionDrawComponent&)> change;
};

void PrintTo(const RedrawCase& c, std::ostream* os) {
    *os << c.name;
}

class Redraw : public ::testing::TestWithParam<RedrawCase> {};

template <class T>
void expectSameBits(const std::vector<T>& a, const std::vector<T>& b, const char* what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    EXPECT_TRUE(a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0) << what;
}

TEST_P(Redraw, GivesWhatAFirstDrawInThatPlaceGives) {
    VisionScene s;
    s.box("Wall", {0, 0.5f, 3}, {2, 2, 0.2f});
    auto& c = s.cone({0.3f, 0.5f, -0.2f}, 10);
    c._edgeResolveIterations = 3;
    c.DrawVision(120, 5);
    const auto version = c.visionMesh()->version();
    GetParam().change(s, c);
    c.DrawVision(c._visionAngle, c._visionDistance);
    EXPECT_GT(c.visionMesh()->version(), version) << "refilled for whoever watches it";

    auto& fresh = s.cone(c.transform().position());
    fresh.transform().setRotation(c.transform().rotation());
    fresh.transform().setLocalScale(c.transform().localScale());
    fresh._edgeResolveIterations = 3;
    fresh.DrawVision(c._visionAngle, c._visionDistance);
    const auto& got = c.visionMesh()->data();
    const auto& want = fresh.visionMesh()->data();
    expectSameBits(got.vertices, want.vertices, "vertices");
    expectSameBits(got.normals, want.normals, "normals");
    expectSameBits(got.uvs, want.uvs, "uvs");
    expectSameBits(got.triangles, want.triangles, "triangles");
}

INSTANTIATE_TEST_SUITE_P(
    VisionDraw, Redraw,
    ::testing::Values(
        RedrawCase{"Unchanged", [](VisionScene&, VisionDrawComponent&) {}},
        // The same rays in the world, other local points.
        RedrawCase{"Scaled",
                   [](VisionScene&, VisionDrawComponent& c) {
                       c.transform().setLocalScale({2, 1, 0.5f});
                   }},
        RedrawCase{"Turned",
                   [](VisionScene&, VisionDrawComponent& c) {
                       c.transform().setEulerAngles({0, 40, 0});
                   }},
        RedrawCase{"Moved",
                   [](VisionScene&, VisionDrawComponent& c) {
                       c.transform().setPosition({0.3f, 0.5f, 0.4f});
                   }},
        RedrawCase{"WallMoved",
                   [](VisionScene& s, VisionDrawComponent&) {
                       s.engine.scene().find("Wall")->transform().setPosition({0, 0.5f, 2});
                       s.physics.syncTransforms();
                   }},
        RedrawCase{"WiderSector",
                   [](VisionScene&, VisionDrawComponent& c) { c._visionAngle = 150; }},
        RedrawCase{"MeshEmptiedByOthers",
                   [](VisionScene&, VisionDrawComponent& c) { c.visionMesh()->clear(); }},
        // As many vertices as before, other uvs: the cone's own must come back.
        RedrawCase{"UvsChangedByOthers",
                   [](VisionScene&, VisionDrawComponent& c) {
                       const std::vector<host::Vec2> zeros(c.visionMesh()->vertexCount());
                       c.visionMesh()->setUvs(zeros);
                   }}),
    [](const ::testing::TestParamInfo<RedrawCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------------------------------
// The mesh and its holder.

TEST(VisionDraw, TheFirstDrawGivesTheHolderANewVisionMesh) {
    VisionScene s;
    auto& c = s.cone({0, 0.5f, 0});
    EXPECT_EQ(c.visionMesh(), nullptr);
    c.DrawVision(90, 5);
    ASSERT_NE(c.visionMesh(), nullptr);
    EXPECT_EQ(c.visionMesh()->name(), "Vision Mesh");
    EXPECT_EQ(c.gameObject().getComponent<host::render::MeshFilter>()->mesh(), c.visionMesh());
    const auto* first = c.visionMesh().get();
    c.DrawVision(60, 3);
    EXPECT_EQ(c.visionMesh().get(), first) << "refilled, not replaced";
}

TEST(VisionDraw, AnObjectWithoutMeshHolderFailsNamingIt) {
    VisionScene s;
    auto* o = s.engine.scene().createObject("Bare");
    auto* c = o->addComponent<VisionDrawComponent>();
    try {
        c->DrawVision(90, 5);
        FAIL() << "expected a missing-component error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("MeshFilter"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Bare"), std::string::npos) << e.what();
    }
}

TEST(VisionDraw, ACopyDrawsIntoAMeshOfItsOwn) {
    VisionScene s;
    auto& c = s.cone({0, 0.5f, 0});
    c._edgeResolveIterations = 3;
    c.DrawVision(90, 5);
    auto* copyObject = s.engine.scene().instantiate(c.gameObject());
    auto& copy = *copyObject->getComponent<VisionDrawComponent>();
    EXPECT_EQ(copy._edgeResolveIterations, 3);
    EXPECT_EQ(copy._visionAngle, 90);
    EXPECT_EQ(copy.visionMesh(), nullptr);
    copy.DrawVision(30, 2);
    EXPECT_NE(copy.visionMesh(), c.visionMesh());
    EXPECT_EQ(copyObject->getComponent<host::render::MeshFilter>()->mesh(), copy.visionMesh());
    EXPECT_EQ(vertices(c).size(), 92u) << "the original keeps its own shape";
}

}  // namespace
