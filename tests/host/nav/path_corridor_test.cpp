// PathCorridor over a baked mesh: moves keep the corridor valid by taking in or dropping the
// polygons crossed, and the corners ahead leave out the one the position stands on.
#include <gtest/gtest.h>

#include <cmath>

#include "host/nav/nav_fixture.h"
#include "host/nav/path_corridor.h"

namespace {

using host::Vec3;
using host::nav::NavMesh;
using host::nav::PathCorridor;
using host::nav::PolyRef;
using host::nav::StraightPoint;

// A floor with a table in the middle, and a corridor planned from west to east around it.
struct CorridorScene : spook_test::NavScene {
    NavMesh* mesh = nullptr;
    PathCorridor corridor{64};
    Vec3 start, end;
    PolyRef path[64];
    int count = 0;

    CorridorScene() {
        box("table", {0, 0.5f, 0}, {4, 1, 4});
        surface->buildNavMesh();
        mesh = nav.mesh();
        const PolyRef from = mesh->findNearestPoly({-7, 0, 0.5f}, {1, 2, 1}, start);
        const PolyRef to = mesh->findNearestPoly({7, 0, 0.5f}, {1, 2, 1}, end);
        count = mesh->findPath(from, to, start, end, path, 64).count;
        corridor.reset(from, start);
        corridor.setCorridor(end, path, count);
    }
    // Walks toward the next corner, `step` metres at a time, at most n times; false once no
    // corner is left (arrived).
    bool walk(int n, float step = 0.2f) {
        for (int i = 0; i < n; ++i) {
            StraightPoint c[4];
            if (corridor.findCorners(*mesh, c, 4) == 0) return false;
            const Vec3 pos = corridor.position(), d = c[0].position - pos;
            const float len = std::hypot(d.x, d.z);
            EXPECT_TRUE(corridor.movePosition(pos + d * (std::min(step, len) / len), *mesh));
        }
        return true;
    }
};

TEST(PathCorridor, WalkingOnDropsThePolygonsLeftBehindAndEndsAtTheTarget) {
    CorridorScene s;
    ASSERT_GT(s.count, 2);
    // Past the first polygon boundary, the polygon left behind is dropped.
    for (int i = 0; i < 100 && s.corridor.size() == s.count; ++i) ASSERT_TRUE(s.walk(1));
    EXPECT_EQ(s.corridor.size(), s.count - 1);
    EXPECT_EQ(s.corridor.firstPoly(), s.path[1]);
    // The corridor starts on the polygon under the position.
    Vec3 on;
    EXPECT_EQ(s.corridor.firstPoly(),
              s.mesh->findNearestPoly(s.corridor.position(), {0.1f, 1, 0.1f}, on));
    EXPECT_FALSE(s.walk(200)) << "never arrived";
    EXPECT_EQ(s.corridor.size(), 1);
    EXPECT_EQ(s.corridor.firstPoly(), s.path[s.count - 1]);
    EXPECT_NEAR(s.corridor.position().x, s.end.x, 0.01f);
    EXPECT_NEAR(s.corridor.position().z, s.end.z, 0.01f);
}

TEST(PathCorridor, StepsBackOffItsStartTakeTheCrossedPolygonsInFront) {
    CorridorScene s;
    ASSERT_TRUE(s.walk(25));
    const int before = s.corridor.size();
    const PolyRef was = s.corridor.firstPoly();
    // Back toward the start, past polygons the corridor has dropped.
    for (int i = 0; i < 25; ++i) {
        const Vec3 pos = s.corridor.position(), back = s.start - pos;
        const float len = std::hypot(back.x, back.z);
        if (len < 1e-3f) break;
        ASSERT_TRUE(s.corridor.movePosition(pos + back * (std::min(0.2f, len) / len), *s.mesh));
    }
    EXPECT_GT(s.corridor.size(), before);
    EXPECT_NE(s.corridor.firstPoly(), was);
    // And the corners still lead to the same target.
    StraightPoint c[16];
    const int n = s.corridor.findCorners(*s.mesh, c, 16);
    ASSERT_GT(n, 0);
    EXPECT_TRUE(c[n - 1].flags & host::nav::kStraightPathEnd);
    EXPECT_NEAR(c[n - 1].position.x, s.end.x, 1e-4f);
}

TEST(PathCorridor, ACornerWithinACentimetreIsReachedAndLeftOut) {
    CorridorScene s;
    StraightPoint c[8];
    const int n = s.corridor.findCorners(*s.mesh, c, 8);
    ASSERT_GE(n, 2);
    const Vec3 first = c[0].position;
    // Stand 5 mm short of the first corner, along the way to it.
    const Vec3 d = first - s.corridor.position();
    const float len = std::hypot(d.x, d.z);
    ASSERT_TRUE(
        s.corridor.movePosition(s.corridor.position() + d * ((len - 0.005f) / len), *s.mesh));
    StraightPoint after[8];
    const int m = s.corridor.findCorners(*s.mesh, after, 8);
    ASSERT_GE(m, 1);
    EXPECT_GT(std::hypot(after[0].position.x - first.x, after[0].position.z - first.z), 0.01f)
        << "the corner being stood on is still the next one";
}

}  // namespace
