#include "host/render/view_confine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

using namespace host;
using namespace host::render;

// The game's rig: high above and behind the monster, looking a little ahead of it.
constexpr Vec3 kFollowOffset{0, 13, -8.5f};
constexpr Vec3 kLookAtOffset{0, 0, 1.2f};
// A 12.8 x 11.8 m room: the floor slab, walls 2.68 m high.
constexpr ViewBox kRoom{{-6.4f, -0.2f, -5.9f}, {6.4f, 2.68f, 5.9f}};

Quat rigRotation() {
    return Quat::lookRotation(kLookAtOffset - kFollowOffset);
}

// A lens set up for 60 degrees on a 9:16 screen, shown on another shape with its horizontal
// angle kept (as the camera installer does at start-up).
ViewLens keptWidth(float aspect) {
    const float halfH = std::atan(std::tan(30 * kDeg2Rad) * (9.0f / 16) / aspect);
    return {false, 2 * halfH * kRad2Deg, 5, aspect};
}

bool rayHitsBox(Vec3 origin, Vec3 dir, const ViewBox& box) {
    float t0 = 0, t1 = 1e9f;
    const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {dir.x, dir.y, dir.z};
    const float lo[3] = {box.min.x, box.min.y, box.min.z},
                hi[3] = {box.max.x, box.max.y, box.max.z};
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-9f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float a = (lo[i] - o[i]) / d[i], b = (hi[i] - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

// The share of the screen (sampled on a 32 x 32 grid) whose view meets the room.
float roomShare(Vec3 position, const Quat& rotation, const ViewLens& lens) {
    const float tanH = std::tan(lens.fieldOfViewDeg * kDeg2Rad * 0.5f);
    int hits = 0;
    constexpr int n = 32;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const float nx = (i + 0.5f) / n * 2 - 1, ny = (j + 0.5f) / n * 2 - 1;
            const Vec3 dir = rotation * Vec3{nx * tanH * lens.aspect, ny * tanH, 1};
            hits += rayHitsBox(position, dir.normalized(), kRoom);
        }
    return float(hits) / (n * n);
}

Vec2 onScreen(Vec3 world, Vec3 position, const Quat& rotation, const ViewLens& lens) {
    const Vec3 local = rotation.inverse() * (world - position);
    const float halfH = std::tan(lens.fieldOfViewDeg * kDeg2Rad * 0.5f) * local.z;
    return {local.x / (halfH * lens.aspect), local.y / halfH};
}

struct WallCase {
    std::string name;
    ViewLens lens;
    Vec3 monster;
    // Of the screen that shows the room once clamped (unclamped, the portrait and landscape
    // views at these walls show 0.28 to 0.75).
    float minShare;
};

void PrintTo(const WallCase& c, std::ostream* os) {
    *os << c.name << " (aspect " << c.lens.aspect << ", fov " << c.lens.fieldOfViewDeg
        << ", monster " << c.monster.x << ", " << c.monster.z << ")";
}

class ViewConfineAtWalls : public ::testing::TestWithParam<WallCase> {};

// Portrait: the room's depth fits the 9:16 screen's height, so it sits centred with a margin
// above and below; across, the room is wider than the view.
const ViewLens kPortrait = keptWidth(9.0f / 16);
// Landscape from start-up (narrower vertical angle): the room is larger than the view both ways.
const ViewLens kLandscape = keptWidth(16.0f / 9);
// A wide lens on a landscape screen: the whole room fits both ways.
const ViewLens kWideLandscape{false, 60, 5, 16.0f / 9};

TEST_P(ViewConfineAtWalls, TheRoomFillsTheViewOrSitsCentredAndTheMonsterStaysInSight) {
    const WallCase& c = GetParam();
    const Quat rotation = rigRotation();
    const Vec3 goal = c.monster + kFollowOffset;
    const Vec3 shift = confineShift(kRoom, goal, rotation, c.lens);
    EXPECT_EQ(shift.y, 0);
    const Vec3 camera = goal + shift;

    const ScreenSpan span = boxOnScreen(kRoom, camera, rotation, c.lens);
    const bool coversAcross = span.left <= -1 + 1e-3f && span.right >= 1 - 1e-3f;
    const bool centredAcross = std::fabs(span.left + span.right) < 2e-3f;
    EXPECT_TRUE(coversAcross || centredAcross) << span.left << " .. " << span.right;
    const bool coversUp = span.bottom <= -1 + 1e-3f && span.top >= 1 - 1e-3f;
    const bool centredUp = std::fabs(span.bottom + span.top) < 2e-3f;
    EXPECT_TRUE(coversUp || centredUp) << span.bottom << " .. " << span.top;

    EXPECT_GE(roomShare(camera, rotation, c.lens), c.minShare);
    const Vec2 monster = onScreen(c.monster, camera, rotation, c.lens);
    EXPECT_LE(std::fabs(monster.x), 0.95f);
    EXPECT_LE(std::fabs(monster.y), 0.95f);
}

INSTANTIATE_TEST_SUITE_P(
    PortraitAndLandscape, ViewConfineAtWalls,
    ::testing::Values(WallCase{"PortraitFrontWall", kPortrait, {0, 0, -5.4f}, 0.6f},
                      WallCase{"PortraitBackWall", kPortrait, {0, 0, 5.4f}, 0.6f},
                      WallCase{"PortraitLeftWall", kPortrait, {-5.9f, 0, 0}, 0.6f},
                      WallCase{"PortraitRightWall", kPortrait, {5.9f, 0, 0}, 0.6f},
                      WallCase{"PortraitFrontLeftCorner", kPortrait, {-5.9f, 0, -5.4f}, 0.6f},
                      WallCase{"LandscapeFrontWall", kLandscape, {0, 0, -5.4f}, 0.88f},
                      WallCase{"LandscapeBackWall", kLandscape, {0, 0, 5.4f}, 0.88f},
                      WallCase{"LandscapeLeftWall", kLandscape, {-5.9f, 0, 0}, 0.88f},
                      WallCase{"LandscapeRightWall", kLandscape, {5.9f, 0, 0}, 0.88f},
                      WallCase{"LandscapeBackRightCorner", kLandscape, {5.9f, 0, 5.4f}, 0.88f},
                      WallCase{"WideLandscapeLeftWall", kWideLandscape, {-5.9f, 0, 0}, 0.29f},
                      WallCase{"WideLandscapeFrontWall", kWideLandscape, {0, 0, -5.4f}, 0.29f}),
    [](const auto& info) { return info.param.name; });

TEST(ViewConfine, FollowIsUnchangedInTheMiddleOfTheRoom) {
    const Quat rotation = rigRotation();
    for (Vec3 monster : {Vec3{0, 0, 0}, Vec3{1.5f, 0, -1}, Vec3{-1.5f, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << monster.x << ", " << monster.z);
        EXPECT_EQ(confineShift(kRoom, monster + kFollowOffset, rotation, kLandscape), Vec3{});
        // Portrait: across, the follow is untouched; up the screen the room is held centred.
        EXPECT_EQ(confineShift(kRoom, monster + kFollowOffset, rotation, kPortrait).x, 0);
    }
}

TEST(ViewConfine, WhereTheRoomFitsTheCameraHoldsStillInsteadOfFollowing) {
    const Quat rotation = rigRotation();
    float heldZ = 0;
    for (float z : {-5.0f, -2.0f, 0.0f, 3.0f, 5.0f}) {
        const Vec3 goal = Vec3{0, 0, z} + kFollowOffset;
        const float cameraZ = goal.z + confineShift(kRoom, goal, rotation, kPortrait).z;
        if (z == -5.0f) heldZ = cameraZ;
        EXPECT_NEAR(cameraZ, heldZ, 1e-3f) << "monster at z " << z;
    }
}

TEST(ViewConfine, ClampedAtTheFrontWallTheVoidBelowItIsGone) {
    // Unclamped, the bottom of a portrait screen looks past the low front wall.
    const Quat rotation = rigRotation();
    const Vec3 goal = Vec3{0, 0, -5.4f} + kFollowOffset;
    const ScreenSpan before = boxOnScreen(kRoom, goal, rotation, kPortrait);
    const ScreenSpan after = boxOnScreen(
        kRoom, goal + confineShift(kRoom, goal, rotation, kPortrait), rotation, kPortrait);
    EXPECT_GT(before.bottom, -0.5f);
    EXPECT_LT(after.bottom, before.bottom);
    EXPECT_GT(roomShare(goal + confineShift(kRoom, goal, rotation, kPortrait), rotation, kPortrait),
              roomShare(goal, rotation, kPortrait) + 0.1f);
}

TEST(ViewConfine, TheRoomKeepsBelowTheInterfacesBandAtTheTop) {
    const Quat rotation = rigRotation();
    ViewLens landscape = kLandscape, portrait = kPortrait;
    landscape.topInset = portrait.topInset = 0.15f;
    // At the back wall the room's top stops at the band's edge instead of the screen's.
    const Vec3 back = Vec3{0, 0, 5.4f} + kFollowOffset;
    const ScreenSpan atBack = boxOnScreen(
        kRoom, back + confineShift(kRoom, back, rotation, landscape), rotation, landscape);
    EXPECT_NEAR(atBack.top, 0.7f, 1e-3f);
    // Where the room fits, it is centred in what the band leaves, not on the whole screen.
    const Vec3 middle = kFollowOffset;
    const ScreenSpan fitted = boxOnScreen(
        kRoom, middle + confineShift(kRoom, middle, rotation, portrait), rotation, portrait);
    EXPECT_NEAR((fitted.top + fitted.bottom) * 0.5f, -0.15f, 1e-3f);
    EXPECT_LT(fitted.top, 0.7f);
}

TEST(ViewConfine, TheRoomKeepsAboveABandAtTheBottomToo) {
    // Looking past the front wall, the floor at the wall stops at the lower band's edge
    // instead of the screen's: the band covers what lies beyond the wall, never the room.
    const Quat rotation = rigRotation();
    const Vec3 front = Vec3{0, 0, -12} + kFollowOffset;
    for (float band : {0.0f, 0.3f}) {
        ViewLens landscape = kLandscape;
        landscape.bottomInset = band;
        const ScreenSpan span = boxOnScreen(
            kRoom, front + confineShift(kRoom, front, rotation, landscape), rotation, landscape);
        EXPECT_NEAR(span.bottom, -1 + 2 * band, 1e-3f) << "band " << band;
    }
}

TEST(ViewConfine, OrthographicViewIsClampedToo) {
    const Quat rotation = rigRotation();
    const ViewLens lens{true, 60, 3, 16.0f / 9};
    const Vec3 goal = Vec3{-5.9f, 0, 0} + kFollowOffset;
    const ScreenSpan span =
        boxOnScreen(kRoom, goal + confineShift(kRoom, goal, rotation, lens), rotation, lens);
    EXPECT_NEAR(span.left, -1, 1e-3f);
}

TEST(ViewConfine, ATopDownCameraSlidesAlongTheScreensUp) {
    const Quat rotation = Quat::lookRotation({0, -1, 0}, {0, 0, 1});
    const Vec3 goal{0, 12, -5.4f};
    const ScreenSpan span = boxOnScreen(
        kRoom, goal + confineShift(kRoom, goal, rotation, kLandscape), rotation, kLandscape);
    EXPECT_NEAR(span.bottom, -1, 1e-3f);
}

}  // namespace
