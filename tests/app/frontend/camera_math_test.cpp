/*
 * Checks the camera matrices, the frustum test and the normal matrix by projecting known points.
 * project multiplies the projection and view matrices as the code under test supplies them and
 * returns normalised device coordinates, and lookingDown gives most tests a tilted camera. The
 * frustum is tested both on chosen spheres and on a repeatable random set, where clip coordinates
 * worked out here serve as an independent judge.
 */
#include "app/frontend/camera_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace app::frontend {
namespace {

using host::Vec3;
using host::Vec4;

// x, y and z are already divided; w keeps the clip value from before the division, whose sign
// tells front from back.
struct Ndc {
    float x, y, z, w;
};

Ndc project(const host::render::CameraData& cam, Vec3 p, float aspect = 1) {
    host::Mat4 vp = projectionMatrix(cam, aspect) * viewMatrix(cam);
    float c[4];
    // Treats p as a column vector with a fourth component of 1, so column 3 adds the translation.
    for (int r = 0; r < 4; ++r)
        c[r] = vp.at(r, 0) * p.x + vp.at(r, 1) * p.y + vp.at(r, 2) * p.z + vp.at(r, 3);
    return {c[0] / c[3], c[1] / c[3], c[2] / c[3], c[3]};
}

host::render::CameraData lookingDown() {
    host::render::CameraData cam;
    cam.position = {2, 10, -6};
    cam.rotation = host::Quat::lookRotation(Vec3{2, 0, 0} - cam.position);
    return cam;
}

TEST(CameraMath, WhatTheCameraLooksAtLandsInTheMiddleOfTheScreen) {
    auto cam = lookingDown();
    Ndc n = project(cam, {2, 0, 0});
    EXPECT_NEAR(n.x, 0, 1e-4);
    EXPECT_NEAR(n.y, 0, 1e-4);
    EXPECT_GT(n.w, 0);
    // Depth must lie in OpenGL's -1..1 range, not 0..1.
    EXPECT_GT(n.z, -1);
    EXPECT_LT(n.z, 1);
}

TEST(CameraMath, CameraRightAndUpStayRightAndUpOnScreen) {
    for (bool ortho : {false, true}) {
        auto cam = lookingDown();
        cam.orthographic = ortho;
        Vec3 target{2, 0, 0};
        Vec3 right = cam.rotation * Vec3::right();
        Vec3 up = cam.rotation * Vec3::up();
        EXPECT_GT(project(cam, target + right).x, 0.01f) << ortho;
        EXPECT_NEAR(project(cam, target + right).y, 0, 1e-4) << ortho;
        EXPECT_GT(project(cam, target + up).y, 0.01f) << ortho;
    }
}

TEST(CameraMath, NearerPointsHaveSmallerDepth) {
    auto cam = lookingDown();
    Vec3 forward = cam.rotation * Vec3::forward();
    EXPECT_LT(project(cam, cam.position + forward * 2).z,
              project(cam, cam.position + forward * 50).z);
}

TEST(CameraMath, PointsBehindTheCameraAreClipped) {
    auto cam = lookingDown();
    Vec3 forward = cam.rotation * Vec3::forward();
    // Only w can show this: dividing by a negative w mirrors the point, so its x and y might still
    // land on the screen.
    EXPECT_LT(project(cam, cam.position - forward * 3).w, 0);
}

TEST(CameraMath, TriangleClockwiseFromTheFrontIsClockwiseOnScreen) {
    // Facing the camera, wound clockwise in engine terms: cross(b - a, c - a) points toward
    // its front, i.e. back at the camera.
    host::render::CameraData cam;
    cam.position = {0, 0, -5};
    Vec3 a{0, 1, 0}, b{1, -1, 0}, c{-1, -1, 0};
    // Here b - a is (1, -2, 0) and c - a is (-1, -2, 0), so z is 1 * -2 - (-2 * -1) = -4, pointing
    // at the camera on the negative side.
    ASSERT_LT(Vec3::cross(b - a, c - a).z, 0);
    Ndc pa = project(cam, a), pb = project(cam, b), pc = project(cam, c);
    float signedArea = (pb.x - pa.x) * (pc.y - pa.y) - (pc.x - pa.x) * (pb.y - pa.y);
    EXPECT_LT(signedArea, 0);  // negative: clockwise, matching glFrontFace(GL_CW)
}

struct FrustumCase {
    const char* name;
    Vec3 centre;
    float radius;
    bool outside;
};

TEST(CameraMath, FrustumSkipsOnlySpheresWhollyOutTheView) {
    auto cam = lookingDown();  // looks at (2, 0, 0) from (2, 10, -6)
    cam.farClip = 40;
    const host::Mat4 vp = projectionMatrix(cam, 0.5f) * viewMatrix(cam);
    const Frustum frustum(vp);
    // The reaching-in sphere is 32 from the looked-at point with radius 40, so it covers it. The
    // far one lies about 58 along the view, well past the clip at 40.
    const FrustumCase cases[] = {
        {"looked at", {2, 0, 0}, 0.1f, false},
        {"far to the left", {-30, 0, 0}, 1, true},
        {"past the left edge, reaching in", {-30, 0, 0}, 40, false},
        {"behind the camera", {2, 12, -9}, 0.5f, true},
        {"beyond the far clip", {2, -30, 40}, 1, true},
        {"straddling the near clip", cam.position, 0.5f, false},
    };
    for (const auto& c : cases) EXPECT_EQ(frustum.outside(c.centre, c.radius), c.outside) << c.name;

    // Whatever it skips has no point inside the clip volume.
    std::uint32_t seed = 7;
    // A fixed seed makes each run identical. The unsigned product wraps by definition, and the top
    // 24 bits fit a float exactly, giving values from 0 up to but not including 1.
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    int skipped = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vec3 centre{next() * 40 - 18, next() * 20 - 10, next() * 40 - 20};
        const float radius = next() * 3;
        // Only skipped spheres are judged: keeping one that is out of view costs drawing time,
        // while skipping a visible one would lose it from the picture.
        if (!frustum.outside(centre, radius)) continue;
        ++skipped;
        for (int k = 0; k < 64; ++k) {
            Vec3 d{next() - 0.5f, next() - 0.5f, next() - 0.5f};
            // Too short a vector has no reliable direction to normalise.
            if (d.magnitude() < 1e-3f) continue;
            const Vec3 p = centre + d.normalized() * (radius * next());
            float clip[4];
            for (int r = 0; r < 4; ++r)
                clip[r] = vp.at(r, 0) * p.x + vp.at(r, 1) * p.y + vp.at(r, 2) * p.z + vp.at(r, 3);
            // Compares with w instead of dividing by it, so a negative w fails by itself and
            // points behind the camera count as outside.
            const bool inside = std::abs(clip[0]) <= clip[3] && std::abs(clip[1]) <= clip[3] &&
                                std::abs(clip[2]) <= clip[3];
            ASSERT_FALSE(inside) << "skipped sphere " << i << " shows at point " << k;
        }
    }
    // Without enough skipped spheres the loop above would pass while checking nothing.
    EXPECT_GT(skipped, 500);
}

TEST(CameraMath, OrthographicFrustumSkipsBeyondItsBox) {
    host::render::CameraData cam;
    cam.orthographic = true;
    // The size is half the height, so at aspect 1 the edges are at -5 and 5. A sphere at 5.5 with
    // radius 0.1 ends at 5.4, outside, while radius 1 reaches in to 4.5.
    cam.orthographicSize = 5;
    cam.position = {0, 0, -10};
    const Frustum frustum(projectionMatrix(cam, 1) * viewMatrix(cam));
    EXPECT_FALSE(frustum.outside({4.5f, 0, 0}, 0.1f));
    EXPECT_TRUE(frustum.outside({5.5f, 0, 0}, 0.1f));
    EXPECT_FALSE(frustum.outside({5.5f, 0, 0}, 1));
    EXPECT_TRUE(frustum.outside({0, -5.2f, 0}, 0.1f));
}

TEST(CameraMath, NormalMatrixKeepsNormalsPerpendicularUnderNonUniformScale) {
    host::Mat4 world = host::Mat4::trs({1, 2, 3}, host::Quat::euler(0, 30, 0), {4, 1, 1});
    float nm[9];
    normalMatrix(world, nm);
    // A 45-degree slope in local space: tangent (1, 1, 0), normal (1, -1, 0).
    Vec3 t = world.multiplyVector({1, 1, 0});
    // The matrix is stored by columns, three floats each. Before rotation the tangent becomes (4,
    // 1, 0) and the normal, scaled inversely, (0.25, -1, 0), whose product is 0; scaled like the
    // tangent, it would be (4, -1, 0) and give 15.
    Vec3 n{nm[0] * 1 + nm[3] * -1, nm[1] * 1 + nm[4] * -1, nm[2] * 1 + nm[5] * -1};
    EXPECT_NEAR(Vec3::dot(t, n), 0, 1e-4);
}

}  // namespace
}  // namespace app::frontend
