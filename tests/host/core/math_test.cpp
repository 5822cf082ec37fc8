// Maths in the engine's convention: y up, x right, z forward; yaw a -> (sin a, 0, cos a);
// Euler readings in [0, 360).
#include <gtest/gtest.h>

#include <cmath>

#include "host/core/math.h"

namespace {

using host::Quat;
using host::Vec2;
using host::Vec3;

// Checks vectors, rotations, matrices and angle helpers against values that can be worked out by
// hand. expectNear compares each component within an absolute tolerance, and expectSameDegrees
// compares angles through deltaAngle so that a whole turn does not count. Rotations are mostly
// judged by where they send forward, up and right, or by Quat::angle, because several Euler
// triples can stand for one rotation.
void expectNear(Vec3 got, Vec3 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// Equal angles up to a whole turn.
void expectSameDegrees(float got, float want, float tol = 2e-3f) {
    // A reading of 359.999 against 0 is off by 0.001 here, where plain subtraction would give
    // 359.999.
    EXPECT_NEAR(host::deltaAngle(got, want), 0.0f, tol) << got << " vs " << want;
}

TEST(Yaw, TurnsForwardTowardRight) {
    for (float a : {0.0f, 30.0f, 90.0f, 135.0f, 180.0f, 270.0f, 359.0f, -45.0f}) {
        SCOPED_TRACE(a);
        float r = a * host::kDeg2Rad;
        // At 90 degrees the expected vector is (1, 0, 0), which is right; at -45 its x is
        // negative. The angleAxis form must agree with the Euler form.
        expectNear(Quat::euler(0, a, 0) * Vec3::forward(), {std::sin(r), 0, std::cos(r)});
        expectNear(Quat::angleAxis(a, Vec3::up()) * Vec3::forward(), {std::sin(r), 0, std::cos(r)});
    }
}

TEST(Euler, PitchAndRollFollowTheSameHand) {
    // +x pitch tips forward down; +z roll tips up toward -x.
    expectNear(Quat::euler(90, 0, 0) * Vec3::forward(), Vec3::down());
    // Up goes to -x and right goes to +y, so a roll in the wrong direction fails both lines.
    expectNear(Quat::euler(0, 0, 90) * Vec3::up(), Vec3::left());
    expectNear(Quat::euler(0, 0, 90) * Vec3::right(), Vec3::up());
}

TEST(Euler, RoundTripsIntoZeroTo360) {
    // Includes pitches of exactly 90 and 270, whole turns, negative angles and a value just under
    // 360, where wrapping is most likely to go wrong.
    const Vec3 cases[] = {{0, 0, 0},      {10, 20, 30},   {-10, -20, -30}, {45, 180, 0},
                          {0, 359.5f, 0}, {80, 10, 350},  {300, 45, 200},  {0, 720, 0},
                          {-90, 0, 0},    {89, 30, 60},   {270, 90, 0},    {5, -185, 12},
                          {0, 0, 360},    {359.9f, 0, 0}, {30, 0, 180}};
    for (Vec3 in : cases) {
        SCOPED_TRACE(testing::Message() << in.x << "," << in.y << "," << in.z);
        Quat q = Quat::euler(in);
        Vec3 e = q.eulerAngles();
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0.0f);
            // The upper bound is exclusive: a roll set as 360 has to read below 360.
            EXPECT_LT(v, 360.0f);
        }
        // The reading may be another triple for the same rotation; it must give q back.
        EXPECT_TRUE(Quat::euler(e) == q) << "read " << e.x << "," << e.y << "," << e.z;
        // Also bounds the difference in degrees, apart from the tolerance of ==.
        EXPECT_LT(Quat::angle(Quat::euler(e), q), 0.05f);
    }
}

TEST(Euler, ReadsBackTheAnglesSetInsideTheMainRange) {
    // Pitch stays within 60 degrees of level here (350 is -10), so each angle can be compared by
    // itself. Beyond 90 the reading may change form: (100, 0, 0) is the same rotation as (80, 180,
    // 180).
    const Vec3 cases[] = {{10, 20, 30},   {0, 270, 0}, {350, 5, 0},
                          {30, 120, 300}, {0, 0, 45},  {60, 200, 10}};
    for (Vec3 in : cases) {
        SCOPED_TRACE(testing::Message() << in.x << "," << in.y << "," << in.z);
        Vec3 e = Quat::euler(in).eulerAngles();
        expectSameDegrees(e.x, in.x);
        expectSameDegrees(e.y, in.y);
        expectSameDegrees(e.z, in.z);
    }
}

TEST(Euler, StraightUpOrDownIsReadWithoutNaN) {
    // With pitch at plus or minus 90, yaw and roll turn about the same axis and cannot be told
    // apart. The test therefore asks only that the reading has no NaN and rebuilds the rotation.
    for (float x : {90.0f, -90.0f}) {
        for (float y : {0.0f, 40.0f, 200.0f}) {
            Quat q = Quat::euler(x, y, 0);
            Vec3 e = q.eulerAngles();
            EXPECT_FALSE(std::isnan(e.x) || std::isnan(e.y) || std::isnan(e.z));
            EXPECT_LT(Quat::angle(Quat::euler(e), q), 0.1f) << x << "," << y;
        }
    }
}

TEST(LookRotation, PointsForwardAlongTheDirectionWithUpUp) {
    // Some directions are not of unit length, hence the normalized() below. The last is almost
    // straight down, where forward nearly lines up with the up axis.
    const Vec3 dirs[] = {{0, 0, 1},  {1, 0, 0},  {0, 0, -1},
                         {-1, 0, 1}, {3, 2, -1}, {0.1f, -5, 0.2f}};
    for (Vec3 d : dirs) {
        SCOPED_TRACE(testing::Message() << d.x << "," << d.y << "," << d.z);
        Quat q = Quat::lookRotation(d);
        expectNear(q * Vec3::forward(), d.normalized());
        Vec3 up = q * Vec3::up();
        EXPECT_GE(up.y, -1e-5f);                               // never upside down
        EXPECT_NEAR(Vec3::dot(up, d.normalized()), 0, 1e-4f);  // square to forward
        // The order of the cross product sets the handedness: (0, 1, 0) x (0, 0, 1) gives (1, 0,
        // 0), which is right. Swapped, it would give left.
        expectNear(q * Vec3::right(), Vec3::cross(up, q * Vec3::forward()));
    }
}

TEST(LookRotation, YawOfAFlatDirectionMatchesTheYawConvention) {
    for (float a : {0.0f, 45.0f, 90.0f, 180.0f, 250.0f}) {
        float r = a * host::kDeg2Rad;
        Vec3 e = Quat::lookRotation({std::sin(r), 0, std::cos(r)}).eulerAngles();
        expectSameDegrees(e.y, a);
        expectSameDegrees(e.x, 0);
        expectSameDegrees(e.z, 0);
    }
}

TEST(LookRotation, DegenerateDirectionsGiveAValidRotation) {
    // Straight up and down leave the heading open, so only forward is checked. A zero direction
    // has to give identity.
    expectNear(Quat::lookRotation(Vec3::up()) * Vec3::forward(), Vec3::up());
    expectNear(Quat::lookRotation(Vec3::down()) * Vec3::forward(), Vec3::down());
    EXPECT_TRUE(Quat::lookRotation(Vec3::zero()) == Quat::identity());
}

TEST(FromToRotation, TurnsOneDirectionOntoTheOtherTheShortWay) {
    struct Case {
        Vec3 from, to;
        float angle;
    };
    // For opposite vectors many axes serve equally well, so the test checks the end direction and
    // the 180 degrees, not the axis. Lengths such as 2 and 3 must not affect the angle.
    const Case cases[] = {{{0, 0, 1}, {1, 0, 0}, 90},   {{1, 0, 0}, {1, 0, 0}, 0},
                          {{0, 0, 1}, {0, 0, -1}, 180}, {{0, 1, 0}, {0, -1, 0}, 180},
                          {{1, 1, 0}, {0, 2, 0}, 45},   {{2, 0, 0}, {0, 0, -3}, 90}};
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle);
        Quat q = Quat::fromToRotation(c.from, c.to);
        expectNear(q * c.from.normalized(), c.to.normalized());
        EXPECT_NEAR(Quat::angle(Quat::identity(), q), c.angle, 1e-2f);
    }
}

TEST(Angles, BetweenRotationsAndBetweenVectors) {
    EXPECT_NEAR(Quat::angle(Quat::euler(0, 10, 0), Quat::euler(0, 100, 0)), 90, 1e-3f);
    // The turn crosses zero, so the answer is 20, not 340.
    EXPECT_NEAR(Quat::angle(Quat::euler(0, 350, 0), Quat::euler(0, 10, 0)), 20, 1e-3f);
    EXPECT_NEAR(Quat::angle(Quat::identity(), Quat::euler(0, 180, 0)), 180, 1e-3f);
    EXPECT_EQ(Quat::angle(Quat::euler(0, 30, 0), Quat::euler(0, 30, 0)), 0);
    EXPECT_NEAR(Vec3::angle({1, 0, 0}, {0, 0, 1}), 90, 1e-4f);
    EXPECT_NEAR(Vec3::angle({1, 0, 0}, {-1, 0, 0}), 180, 1e-3f);
    // A zero vector has no direction; the result must be 0, not a NaN from dividing by its length.
    EXPECT_EQ(Vec3::angle({0, 0, 0}, {1, 0, 0}), 0);
    EXPECT_NEAR(host::deltaAngle(350, 10), 20, 1e-4f);
    // deltaAngle is signed, from the first angle to the second: from 10 to 350 the short way is 20
    // backwards.
    EXPECT_NEAR(host::deltaAngle(10, 350), -20, 1e-4f);
    EXPECT_NEAR(host::repeatDegrees(-30), 330, 1e-4f);
    EXPECT_NEAR(host::repeatDegrees(720), 0, 1e-4f);
}

TEST(Approximate, VectorsAreNearlyEqualWhenTheSquaredDifferenceIsBelowOneInTenBillion) {
    // A difference of 0.000009 squares to about 8.1e-11, under the 1e-10 limit; 0.0002 squares to
    // 4e-8, over it.
    EXPECT_TRUE(host::nearlyEqual(Vec3{1, 2, 3}, Vec3{1, 2, 3.000009f}));
    EXPECT_FALSE(host::nearlyEqual(Vec3{1, 2, 3}, Vec3{1, 2, 3.0002f}));
    EXPECT_FALSE((Vec3{1, 2, 3}) == (Vec3{1, 2, 3.000009f})) << "== compares exactly";
    EXPECT_TRUE((Vec3{1, 2, 3}) == (Vec3{1, 2, 3}));
    EXPECT_TRUE((Vec3{0, 0, 0}) == (Vec3{-0.0f, 0, 0}));
    // Unlike Vec3, Vec2 compares with a tolerance under ==: 0.000005 squares to 2.5e-11 and
    // passes, 0.00002 squares to 4e-10 and fails.
    EXPECT_TRUE((Vec2{0, 0}) == (Vec2{0.000005f, 0}));
    EXPECT_FALSE((Vec2{0, 0}) == (Vec2{0.00002f, 0}));
    EXPECT_TRUE(Quat::euler(0, 90, 0) == Quat::euler(0, -270, 0));  // q and -q
}

TEST(Matrices, InverseAndPointTransformsAgree) {
    // The uneven scale makes an inverse fail if it ignores scale or treats it as one number.
    host::Mat4 m = host::Mat4::trs({1, 2, 3}, Quat::euler(10, 70, -20), {2, 2, 0.5f});
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, -4, 2}, Vec3{10, 0, -3}}) {
        expectNear(m.inverse().multiplyPoint(m.multiplyPoint(p)), p);
        expectNear((m * m.inverse()).multiplyPoint(p), p);
    }
    expectNear(m.multiplyPoint({0, 0, 0}), {1, 2, 3});
    // A direction takes scale and rotation but no translation: forward first shrinks to 0.5 and is
    // then turned.
    expectNear(m.multiplyVector(Vec3::forward()), Quat::euler(10, 70, -20) * Vec3{0, 0, 0.5f});
}

TEST(Interpolation, MoveTowardsAndSlerpStopAtTheTarget) {
    expectNear(Vec3::moveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    // The step of 3 is longer than the distance of 1, so the result stops at the target.
    expectNear(Vec3::moveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
    // The step is given as a positive size even when moving down: 5 toward 2 by 1 is 4.
    EXPECT_FLOAT_EQ(host::moveTowards(5, 2, 1), 4);
    Quat a = Quat::euler(0, 0, 0), b = Quat::euler(0, 90, 0);
    EXPECT_NEAR(Quat::angle(Quat::slerp(a, b, 0.5f), Quat::euler(0, 45, 0)), 0, 1e-2f);
    EXPECT_NEAR(Quat::angle(Quat::rotateTowards(a, b, 30), Quat::euler(0, 30, 0)), 0, 1e-2f);
    // The allowed 120 degrees exceed the 90 between a and b, so the result is b itself.
    EXPECT_TRUE(Quat::rotateTowards(a, b, 120) == b);
}

}  // namespace
