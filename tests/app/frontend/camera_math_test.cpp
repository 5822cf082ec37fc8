#include "app/frontend/camera_math.h"

#include <gtest/gtest.h>

namespace app::frontend {
namespace {

using host::Vec3;
using host::Vec4;

struct Ndc {
    float x, y, z, w;
};

Ndc project(const host::render::CameraData& cam, Vec3 p, float aspect = 1) {
    host::Mat4 vp = projectionMatrix(cam, aspect) * viewMatrix(cam);
    float c[4];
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
    EXPECT_LT(project(cam, cam.position - forward * 3).w, 0);
}

TEST(CameraMath, TriangleClockwiseFromTheFrontIsClockwiseOnScreen) {
    // Facing the camera, wound clockwise in engine terms: cross(b - a, c - a) points toward
    // its front, i.e. back at the camera.
    host::render::CameraData cam;
    cam.position = {0, 0, -5};
    Vec3 a{0, 1, 0}, b{1, -1, 0}, c{-1, -1, 0};
    ASSERT_LT(Vec3::cross(b - a, c - a).z, 0);
    Ndc pa = project(cam, a), pb = project(cam, b), pc = project(cam, c);
    float signedArea = (pb.x - pa.x) * (pc.y - pa.y) - (pc.x - pa.x) * (pb.y - pa.y);
    EXPECT_LT(signedArea, 0);  // negative: clockwise, matching glFrontFace(GL_CW)
}

TEST(CameraMath, NormalMatrixKeepsNormalsPerpendicularUnderNonUniformScale) {
    host::Mat4 world = host::Mat4::trs({1, 2, 3}, host::Quat::euler(0, 30, 0), {4, 1, 1});
    float nm[9];
    normalMatrix(world, nm);
    // A 45-degree slope in local space: tangent (1, 1, 0), normal (1, -1, 0).
    Vec3 t = world.multiplyVector({1, 1, 0});
    Vec3 n{nm[0] * 1 + nm[3] * -1, nm[1] * 1 + nm[4] * -1, nm[2] * 1 + nm[5] * -1};
    EXPECT_NEAR(Vec3::dot(t, n), 0, 1e-4);
}

}  // namespace
}  // namespace app::frontend
