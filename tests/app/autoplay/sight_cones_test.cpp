#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/autoplay/sight_cones.h"

namespace {

using app::Caution;
using app::Watcher;
using host::Vec2;
using host::Vec3;

// A person at the origin looking along +z: sight 5 m wide open 90 degrees, feel 1.5 m.
Watcher person() {
    return {{0, 0, 0}, {0, 0, 1}, 5, 90, 1.5f};
}

TEST(SightCones, APointIsWatchedInsideTheSightSectorOrTheFeelRadius) {
    struct Case {
        const char* name;
        Vec3 p;
        bool sight, feel;
    };
    float edge = 5 * std::sqrt(0.5f);  // on the 45 degree edge, at the full reach
    const Case cases[] = {
        {"ahead", {0, 0, 3}, true, false},
        {"at the reach", {0, 0, 5}, true, false},
        {"past the reach", {0, 0, 5.1f}, false, false},
        {"on the edge at the reach", {edge - 1e-3f, 0, edge - 1e-3f}, true, false},
        {"just outside the edge", {3, 0, 2.8f}, false, false},
        {"reach is horizontal: high above", {0, 4, 4.9f}, true, false},
        {"behind, close", {0, 0, -1.4f}, false, true},
        {"feel is 3D: close but above", {0, 1.2f, -1}, false, false},
        {"behind, far", {0, 0, -3}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::inSight(person(), c.p), c.sight) << c.name;
        EXPECT_EQ(app::inFeel(person(), c.p), c.feel) << c.name;
        std::vector<Watcher> one{person()};
        EXPECT_EQ(app::watched(one, c.p), c.sight || c.feel) << c.name;
    }
}

TEST(SightCones, CautionWidensEveryReachAndTheOpening) {
    Caution c{0.5f, 10};
    EXPECT_TRUE(app::inSight(person(), {0, 0, 5.4f}, c));
    EXPECT_TRUE(app::inSight(person(), {3, 0, 2.8f}, c));   // 47 degrees off, inside 55
    EXPECT_FALSE(app::inSight(person(), {3, 0, 1.5f}, c));  // 63 degrees off
    EXPECT_TRUE(app::inFeel(person(), {0, 0, -1.9f}, c));
    EXPECT_TRUE(app::watched({}, {0, 0, 0}, c) == false);  // nobody there, nothing watched
}

TEST(SightCones, SafeHeadingKeepsTheWayOnOrTurnsAsLittleAsItCan) {
    struct Case {
        const char* name;
        std::vector<Watcher> people;
        Vec3 from;
        Vec2 want;
        std::optional<Vec2> expected;
    };
    const float sin15 = std::sin(15 * host::kDeg2Rad), cos15 = std::cos(15 * host::kDeg2Rad);
    // Two people facing each other across the way, seeing all of it.
    const std::vector<Watcher> pair{{{-2, 0, 0}, {1, 0, 0}, 6, 120, 1},
                                    {{4, 0, 0}, {-1, 0, 0}, 6, 120, 1}};
    const Case cases[] = {
        {"nobody about", {}, {0, 0, 0}, {3, 4}, Vec2{0.6f, 0.8f}},
        {"past the person's back", {person()}, {3, 0, -3}, {0, 1}, Vec2{0, 1}},
        // Beside the sector, heading along it: turning left would cut its edge, right keeps out.
        {"turns away from the sector", {person()}, {2.5f, 0, 1.5f}, {0, 1}, Vec2{sin15, cos15}},
        {"no way through", pair, {0, 0, 0.5f}, {1, 0}, std::nullopt},
        {"no direction", {}, {0, 0, 0}, {0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        auto h = app::safeHeading(c.from, c.want, c.people, 1.0f, {});
        ASSERT_EQ(h.has_value(), c.expected.has_value()) << c.name;
        if (!h) continue;
        EXPECT_NEAR(h->x, c.expected->x, 1e-4f) << c.name;
        EXPECT_NEAR(h->y, c.expected->y, 1e-4f) << c.name;
    }
}

TEST(SightCones, SafeHeadingTurnsNoFurtherThanAllowed) {
    // Straight at a person's face from far off: the way on is watched, a half turn is not.
    std::vector<Watcher> one{person()};
    Vec3 from{0, 0, 5.5f};
    EXPECT_FALSE(app::safeHeading(from, {0, -1}, one, 1.0f, {}, 30).has_value());
    auto back = app::safeHeading(from, {0, -1}, one, 1.0f, {}, 180);
    ASSERT_TRUE(back.has_value());
    EXPECT_FALSE(app::watched(one, {from.x + back->x, 0, from.z + back->y}));
}

TEST(SightCones, FootprintsAreKeptClearOfAndLeftOnlyOutwards) {
    // A 4 x 2 box turned 90 degrees: 2 wide along x, 4 deep along z.
    app::Footprint bed{{5, 0, 0}, {0, -1}, {1, 0}, 2, 1};
    struct Case {
        const char* name;
        Vec3 p;
        float pad;
        bool inside;
    };
    const Case cases[] = {
        {"centre", {5, 0, 0}, 0, true},
        {"along its length", {5, 0, 1.9f}, 0, true},
        {"past its length", {5, 0, 2.1f}, 0, false},
        {"past its width", {6.1f, 0, 0}, 0, false},
        {"within the pad", {6.4f, 0, 0}, 0.5f, true},
    };
    for (const Case& c : cases) EXPECT_EQ(app::inside(bed, c.p, c.pad), c.inside) << c.name;

    std::vector<app::Footprint> beds{bed};
    app::KeepClear keep{beds, 0.5f};
    // Heading straight at it from the side: it turns; from inside it, the way out is open.
    auto h = app::safeHeading({2.5f, 0, 0}, {1, 0}, {}, 1.2f, {}, 105, keep);
    ASSERT_TRUE(h.has_value());
    EXPECT_GT(std::fabs(h->y), 0.2f);
    EXPECT_FALSE(app::inside(bed, {2.5f + h->x * 1.2f, 0, h->y * 1.2f}, 0.5f));
    auto out = app::safeHeading({5, 0, 0}, {1, 0}, {}, 1.2f, {}, 105, keep);
    ASSERT_TRUE(out.has_value());
    EXPECT_NEAR(out->x, 1, 1e-5f);
    // Just beside it, within the pad (where a place puts the monster out), with the way on
    // across it: no step leads back in, so the monster does not hide there again at once.
    Vec3 exit{6.3f, 0, 0};
    auto away = app::safeHeading(exit, {-1, 0}, {}, 1.2f, {}, 105, keep);
    ASSERT_TRUE(away.has_value());
    EXPECT_GT(away->x, 0.05f) << "heading " << away->x << ", " << away->y;
    for (float k : {0.5f, 1.0f})
        EXPECT_FALSE(app::inside(bed, {exit.x + away->x * 1.2f * k, 0, away->y * 1.2f * k}, 0.3f));
}

}  // namespace
