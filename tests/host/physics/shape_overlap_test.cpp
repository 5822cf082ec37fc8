// Exact overlap tests: hand-placed cases at and beside contact, and random placements held
// against Bullet's narrow phase.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <random>
#include <string>

#include "host/physics/reference/bullet_reference.h"
#include "host/physics/shape_overlap.h"

namespace {

using host::Quat;
using host::Vec3;
using host::physics::ShapeKind;
using host::physics::WorldShape;

WorldShape posed(ShapeKind kind, Vec3 center, Vec3 eulerDeg) {
    WorldShape s;
    s.kind = kind;
    s.center = center;
    const Quat r = Quat::euler(eulerDeg);
    s.axes[0] = r * Vec3::right();
    s.axes[1] = r * Vec3::up();
    s.axes[2] = r * Vec3::forward();
    return s;
}

WorldShape box(Vec3 center, Vec3 half, Vec3 eulerDeg = {}) {
    WorldShape s = posed(ShapeKind::Box, center, eulerDeg);
    s.halfExtents = half;
    s.computeBounds();
    return s;
}

WorldShape capsule(Vec3 center, float radius, float halfSegment, int axis = 1, Vec3 eulerDeg = {}) {
    WorldShape s = posed(ShapeKind::Capsule, center, eulerDeg);
    s.radius = radius;
    s.halfSegment = halfSegment;
    s.capsuleAxis = axis;
    s.computeBounds();
    return s;
}

WorldShape sphere(Vec3 center, float radius) {
    WorldShape s = posed(ShapeKind::Sphere, center, {});
    s.radius = radius;
    s.computeBounds();
    return s;
}

struct PlacedCase {
    std::string name;
    WorldShape a, b;
    bool overlap;
};

void PrintTo(const PlacedCase& c, std::ostream* os) {
    *os << c.name;
}

class PlacedShapes : public testing::TestWithParam<PlacedCase> {};

TEST_P(PlacedShapes, OverlapExactlyWhenTheyShareAPoint) {
    const PlacedCase& c = GetParam();
    EXPECT_EQ(host::physics::shapesOverlap(c.a, c.b), c.overlap);
    EXPECT_EQ(host::physics::shapesOverlap(c.b, c.a), c.overlap) << "either order";
}

const float kRoot2 = std::sqrt(2.0f);
const Vec3 kUnit{1, 1, 1};

INSTANTIATE_TEST_SUITE_P(
    Cases, PlacedShapes,
    testing::Values(
        PlacedCase{"boxes face to face", box({}, kUnit), box({2, 0, 0}, kUnit), true},
        PlacedCase{"boxes a millimetre apart", box({}, kUnit), box({2.001f, 0, 0}, kUnit), false},
        PlacedCase{"a box inside another", box({}, kUnit), box({0.2f, 0.1f, 0}, {0.3f, 0.3f, 0.3f}),
                   true},
        // Two cubes on edge, the edges crossing at right angles a centimetre apart: only
        // the cross product of the edges parts them, every face axis sees them overlap.
        PlacedCase{"crossed edges a centimetre apart", box({}, kUnit, {0, 0, 45}),
                   box({0, 2 * kRoot2 + 0.01f, 0}, kUnit, {45, 0, 0}), false},
        PlacedCase{"crossed edges a centimetre into each other", box({}, kUnit, {0, 0, 45}),
                   box({0, 2 * kRoot2 - 0.01f, 0}, kUnit, {45, 0, 0}), true},
        PlacedCase{"capsule standing on a box", box({}, kUnit), capsule({0, 2, 0}, 0.5f, 0.5f),
                   true},
        PlacedCase{"capsule a millimetre above a box", box({}, kUnit),
                   capsule({0, 2.001f, 0}, 0.5f, 0.5f), false},
        // Lying along an edge of the box, 0.3 m off both faces: 0.42 m from the edge.
        PlacedCase{"capsule beside an edge, out of reach", box({}, kUnit),
                   capsule({1.3f, 1.3f, 0}, 0.4f, 0.5f, 2), false},
        PlacedCase{"capsule beside an edge, within reach", box({}, kUnit),
                   capsule({1.3f, 1.3f, 0}, 0.45f, 0.5f, 2), true},
        // Across the box above an edge, both ends far off: the middle of the segment is
        // nearest (0.28 m from the edge).
        PlacedCase{"long capsule across an edge, out of reach", box({}, kUnit),
                   capsule({0, 1.2f, 1.2f}, 0.28f, 5, 0), false},
        PlacedCase{"long capsule across an edge, within reach", box({}, kUnit),
                   capsule({0, 1.2f, 1.2f}, 0.29f, 5, 0), true},
        PlacedCase{"capsule through a box", box({}, kUnit), capsule({}, 0.1f, 5, 0), true},
        // A box turned 45 degrees: its face x + z = sqrt 2 is 0.697 m from
        // (1.2, y, 1.2), which its bounds reach.
        PlacedCase{"capsule off a turned box's face", box({}, kUnit, {0, 45, 0}),
                   capsule({1.2f, 0, 1.2f}, 0.69f, 1), false},
        PlacedCase{"capsule on a turned box's face", box({}, kUnit, {0, 45, 0}),
                   capsule({1.2f, 0, 1.2f}, 0.7f, 1), true},
        PlacedCase{"crossed capsules touching", capsule({}, 0.5f, 1),
                   capsule({0, 0, 1}, 0.5f, 1, 0), true},
        PlacedCase{"crossed capsules a centimetre apart", capsule({}, 0.5f, 1),
                   capsule({0, 0, 1.01f}, 0.5f, 1, 0), false},
        PlacedCase{"parallel capsules side by side", capsule({}, 0.5f, 1),
                   capsule({0.99f, 1.5f, 0}, 0.5f, 1), true},
        PlacedCase{"capsules end to end touching", capsule({}, 0.5f, 1),
                   capsule({0, 3, 0}, 0.5f, 1), true},
        PlacedCase{"capsules end to end a centimetre apart", capsule({}, 0.5f, 1),
                   capsule({0, 3.01f, 0}, 0.5f, 1), false},
        // A box corner is 0.866 m from (1.5, 1.5, 1.5).
        PlacedCase{"sphere off a box corner", box({}, kUnit), sphere({1.5f, 1.5f, 1.5f}, 0.86f),
                   false},
        PlacedCase{"sphere over a box corner", box({}, kUnit), sphere({1.5f, 1.5f, 1.5f}, 0.87f),
                   true},
        PlacedCase{"sphere inside a capsule", capsule({}, 0.5f, 1), sphere({0, 0.8f, 0}, 0.1f),
                   true},
        PlacedCase{"spheres touching", sphere({}, 0.5f), sphere({0, 0, 1.5f}, 1), true},
        PlacedCase{"spheres apart", sphere({}, 0.5f), sphere({0, 0, 1.51f}, 1), false}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Random placements of two shapes of the given kinds, against Bullet. Bullet's shapes are not
// quite ours at the surface (its boxes have edges rounded by a tenth of a millimetre, its
// round shapes are met within a tolerance), so a placement whose answer changes when both
// shapes grow or shrink by a millimetre is too close to contact to ask.
struct KindPair {
    ShapeKind a, b;
};

void PrintTo(const KindPair& k, std::ostream* os) {
    auto name = [](ShapeKind s) {
        return s == ShapeKind::Box ? "box" : s == ShapeKind::Capsule ? "capsule" : "sphere";
    };
    *os << name(k.a) << "-" << name(k.b);
}

class AgainstBullet : public testing::TestWithParam<KindPair> {};

WorldShape randomShape(ShapeKind kind, Vec3 center, std::mt19937& rng) {
    std::uniform_real_distribution<float> size(0.05f, 1.0f), angle(0, 360);
    const Vec3 euler{angle(rng), angle(rng), angle(rng)};
    switch (kind) {
        case ShapeKind::Box:
            return box(center, {size(rng), size(rng), size(rng)}, euler);
        case ShapeKind::Capsule:
            return capsule(center, size(rng) * 0.6f, size(rng), static_cast<int>(rng() % 3), euler);
        case ShapeKind::Sphere:
            break;
    }
    return sphere(center, size(rng));
}

WorldShape grown(WorldShape s, float by) {
    if (s.kind == ShapeKind::Box)
        s.halfExtents = s.halfExtents + Vec3{by, by, by};
    else
        s.radius += by;
    s.computeBounds();
    return s;
}

TEST_P(AgainstBullet, RandomPlacementsAwayFromContactGetBulletsAnswer) {
    const KindPair kinds = GetParam();
    constexpr float kGap = 1e-3f;
    std::mt19937 rng(2027 + 7 * static_cast<int>(kinds.a) + static_cast<int>(kinds.b));
    std::uniform_real_distribution<float> offset(-1.5f, 1.5f);
    int overlapping = 0, apart = 0;
    for (int placement = 0; placement < 10000; ++placement) {
        const WorldShape a = randomShape(kinds.a, {}, rng);
        const WorldShape b = randomShape(kinds.b, {offset(rng), offset(rng), offset(rng)}, rng);
        const bool near = host::physics::bulletTouches(grown(a, kGap), grown(b, kGap)) !=
                          host::physics::bulletTouches(grown(a, -kGap), grown(b, -kGap));
        if (near) continue;
        const bool theirs = host::physics::bulletTouches(a, b);
        ASSERT_EQ(host::physics::shapesOverlap(a, b), theirs) << "placement " << placement;
        ++(theirs ? overlapping : apart);
    }
    // The placements ask both questions often.
    std::printf("%d overlapping, %d apart\n", overlapping, apart);
    EXPECT_GT(overlapping, 1000);
    EXPECT_GT(apart, 1000);
}

INSTANTIATE_TEST_SUITE_P(Pairs, AgainstBullet,
                         testing::Values(KindPair{ShapeKind::Box, ShapeKind::Box},
                                         KindPair{ShapeKind::Box, ShapeKind::Capsule},
                                         KindPair{ShapeKind::Capsule, ShapeKind::Capsule},
                                         KindPair{ShapeKind::Box, ShapeKind::Sphere},
                                         KindPair{ShapeKind::Capsule, ShapeKind::Sphere},
                                         KindPair{ShapeKind::Sphere, ShapeKind::Sphere}));

}  // namespace
