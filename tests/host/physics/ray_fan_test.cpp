// A ray fan gives, ray for ray, the very hit of the world's single ray cast: same collider,
// same distance, point and normal to the bit, in a furnished room whose people move.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <span>
#include <stdexcept>
#include <vector>

#include "host/physics/physics_fixture.h"
#include "host/physics/physics_world.h"
#include "host/physics/ray_fan.h"

namespace {

using host::Vec3;
using host::physics::QueryTriggerInteraction;
using host::physics::RaycastHit;
using host::physics::RayFan;

struct FurnishedRoom : spook_test::PhysicsScene {
    std::vector<host::physics::CapsuleCollider*> people;

    explicit FurnishedRoom(std::mt19937& rng) {
        std::uniform_real_distribution<float> u(-1, 1);
        box("Floor", {0, -0.1f, 0}, {20, 0.2f, 20});
        box("WallN", {0, 1.5f, 10}, {20, 3, 0.2f});
        box("WallS", {0, 1.5f, -10}, {20, 3, 0.2f});
        box("WallE", {10, 1.5f, 0}, {0.2f, 3, 20});
        box("WallW", {-10, 1.5f, 0}, {0.2f, 3, 20});
        // A piece against the wall, flush with the floor, as furniture stands.
        box("Wardrobe", {0, 1, 9.6f}, {1.2f, 2, 0.6f});
        for (int i = 0; i < 40; ++i) {
            const Vec3 p{u(rng) * 8, 0.5f + u(rng) * 0.4f, u(rng) * 8};
            const Vec3 tilt{i % 7 == 0 ? u(rng) * 30 : 0, u(rng) * 180, 0};
            auto* b =
                box("Piece", p,
                    {0.5f + std::fabs(u(rng)), 0.4f + std::fabs(u(rng)), 0.5f + std::fabs(u(rng))},
                    tilt);
            if (i % 9 == 0) b->isTrigger = true;
            if (i % 11 == 0) b->gameObject().setLayer(5);
        }
        for (int i = 0; i < 6; ++i) sphere("Ball", {u(rng) * 8, 0.3f, u(rng) * 8}, 0.3f);
        for (int i = 0; i < 25; ++i)
            people.push_back(capsule("Person", {u(rng) * 8, 0.85f, u(rng) * 8}, 0.35f, 1.9f,
                                     i % 8 == 0 ? Vec3{80, 0, 0} : Vec3{}));
    }

    void walk(std::mt19937& rng) {
        std::uniform_real_distribution<float> u(-0.3f, 0.3f);
        for (auto* p : people) {
            Vec3 at = p->transform().position();
            p->transform().setPosition({at.x + u(rng), at.y, at.z + u(rng)});
        }
        physics.syncTransforms();
    }
};

void expectSame(bool fanHit, const RaycastHit& a, bool singleHit, const RaycastHit& b,
                const char* what) {
    ASSERT_EQ(fanHit, singleHit) << what;
    if (!fanHit) return;
    EXPECT_EQ(a.collider, b.collider) << what;
    EXPECT_EQ(a.distance, b.distance) << what;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.point[i], b.point[i]) << what;
        EXPECT_EQ(a.normal[i], b.normal[i]) << what;
    }
    EXPECT_EQ(a.transform, b.transform) << what;
}

TEST(RayFan, GivesTheSingleRayCastsHitsForRandomFansWhilePeopleWalk) {
    std::mt19937 rng(20);
    std::uniform_real_distribution<float> u(-1, 1);
    FurnishedRoom room(rng);
    RayFan fan;
    int rays = 0, hits = 0;
    for (int round = 0; round < 40; ++round) {
        room.walk(rng);
        for (int f = 0; f < 25; ++f) {
            // From a person's feet or eyes (inside its capsule), or from anywhere in the room.
            Vec3 origin{u(rng) * 9, 0.05f + 1.6f * std::fabs(u(rng)), u(rng) * 9};
            if (f % 3 == 0) {
                const Vec3 at = room.people[static_cast<std::size_t>(f) % room.people.size()]
                                    ->transform()
                                    .position();
                origin = {at.x, f % 2 ? 0.05f : 1.6f, at.z};
            }
            const float radius = 1 + 5 * std::fabs(u(rng));
            const auto mask = f % 4 == 0 ? host::physics::kAllLayers : host::physics::LayerMask{1};
            const auto triggers = static_cast<QueryTriggerInteraction>(f % 3);
            // Every other fan opens right after a wider one from the same point (a mob's feel
            // sector after its sight), which takes its candidates from that one's.
            if (f % 2 == 1) {
                RayFan wider;
                wider.open(room.physics, origin, radius * 1.5f, mask, triggers);
            }
            fan.open(room.physics, origin, radius, mask, triggers);
            for (int r = 0; r < 60; ++r) {
                const float a = u(rng) * 3.2f;
                Vec3 dir{std::sin(a), 0, std::cos(a)};            // the cones' level rays
                if (r % 10 == 0) dir = {u(rng), u(rng), u(rng)};  // and any other
                if (r == 1) dir = {0, -1, 0};                     // straight down
                if (r == 2) dir = {1, 0, 0};                      // on sector boundaries
                if (r == 3) dir = {0, 0, -1};
                if (dir == Vec3::zero()) continue;
                const float reach = r == 4 ? radius * 2 : radius * std::fabs(u(rng));
                RaycastHit viaFan, single;
                const bool a1 = fan.raycast(dir, viaFan, reach);
                const bool a2 = room.physics.raycast(origin, dir, single, reach, mask, triggers);
                expectSame(a1, viaFan, a2, single, "a ray of the fan");
                ++rays;
                hits += a1;
                if (HasFailure()) return;
            }
            // A cone's rays in one call (more than one chunk of them), and the few of an edge's
            // bisection step, give the same hits.
            std::vector<Vec3> dirs;
            const int together = f % 5 == 4 ? 1 + f % 7 : 45;
            for (int r = 0; r < together; ++r) {
                const float a = u(rng) * 3.2f;
                dirs.push_back(r % 15 == 7 ? Vec3{u(rng), 0.5f, u(rng)}
                                           : Vec3{std::sin(a), 0, std::cos(a)});
            }
            const float reach = radius * (f % 5 == 0 ? 2.0f : 0.9f);
            std::vector<RaycastHit> viaFan(dirs.size());
            fan.raycast(dirs, viaFan, reach);
            for (std::size_t r = 0; r < dirs.size(); ++r) {
                RaycastHit single;
                const bool a2 =
                    room.physics.raycast(origin, dirs[r], single, reach, mask, triggers);
                expectSame(viaFan[r].collider != nullptr, viaFan[r], a2, single,
                           "a ray of the fan's cast in one call");
                if (HasFailure()) return;
            }
        }
    }
    EXPECT_EQ(rays, 40 * 25 * 60);
    EXPECT_GT(hits, rays / 6);  // the room is furnished enough for the comparison to mean much
}

// Level rays skip a capsule's side and end spheres only where they cannot meet them: from
// heights at and just beside the segment's ends and the spheres' tops and bottoms, where
// those decisions turn, every ray still gets the single ray cast's hit.
TEST(RayFan, LevelRaysAtTheHeightsWhereCapsulePartsBeginAndEnd) {
    spook_test::PhysicsScene s;
    // Segment from 0.25 to 1.45, radius 0.35; a sphere whose top and bottom are 1.4 and 0.6.
    s.capsule("Person", {0, 0.85f, 2}, 0.35f, 1.9f);
    s.capsule("Other", {1.2f, 0.85f, 1.1f}, 0.35f, 1.9f);
    s.sphere("Ball", {-1.3f, 1, 1.4f}, 0.4f);
    const struct {
        const char* name;
        float height;
    } cases[] = {
        {"segment bottom", 0.25f},     {"segment top", 1.45f},
        {"top sphere's top", 1.8f},    {"bottom sphere's top", 0.6f},
        {"top sphere's bottom", 1.1f}, {"ball's top", 1.4f},
        {"ball's bottom", 0.6f},       {"bottom sphere's bottom", -0.1f},
    };
    RayFan fan;
    int hits = 0;
    for (const auto& c : cases)
        for (float step : {-2e-6f, -1e-7f, 0.0f, 1e-7f, 2e-6f}) {
            const Vec3 origin{0.1f, c.height + step, 0};
            fan.open(s.physics, origin, 4);
            for (int r = 0; r < 720; ++r) {
                const float a = static_cast<float>(r) * 0.00872665f;  // half a degree
                const Vec3 dir{std::sin(a), 0, std::cos(a)};
                RaycastHit viaFan, single;
                const bool a1 = fan.raycast(dir, viaFan, 4);
                const bool a2 = s.physics.raycast(origin, dir, single, 4);
                expectSame(a1, viaFan, a2, single, c.name);
                hits += a1;
                if (HasFailure()) return;
            }
        }
    EXPECT_GT(hits, 1000);
}

TEST(RayFan, GathersAgainWhenTheWorldChangesAfterItWasOpened) {
    spook_test::PhysicsScene s;
    auto* near = s.box("Near", {0, 0.5f, 2}, {1, 1, 0.2f});
    s.box("Far", {0, 0.5f, 4}, {1, 1, 0.2f});
    RayFan fan;
    fan.open(s.physics, {0, 0.5f, 0}, 5);
    RaycastHit hit;
    ASSERT_TRUE(fan.raycast({0, 0, 1}, hit, 5));
    EXPECT_EQ(hit.collider, near);

    near->transform().setPosition({3, 0.5f, 2});  // moved aside
    s.physics.syncTransforms();
    ASSERT_TRUE(fan.raycast({0, 0, 1}, hit, 5));
    EXPECT_EQ(hit.transform->gameObject().name(), "Far");

    auto* late = s.box("Late", {0, 0.5f, 1}, {1, 1, 0.2f});  // a collider added since
    ASSERT_TRUE(fan.raycast({0, 0, 1}, hit, 5));
    EXPECT_EQ(hit.collider, late);
    late->setEnabled(false);  // and gone again
    s.physics.syncTransforms();
    ASSERT_TRUE(fan.raycast({0, 0, 1}, hit, 5));
    EXPECT_EQ(hit.transform->gameObject().name(), "Far");
}

TEST(RayFan, CountsItsRaysAndRefusesWhatTheRayCastRefuses) {
    spook_test::PhysicsScene s;
    s.box("Wall", {0, 0.5f, 2}, {4, 1, 0.2f});
    RayFan fan;
    RaycastHit hit;
    EXPECT_THROW((void)fan.raycast({0, 0, 1}, hit, 1), std::logic_error);
    const float nan = std::nanf("");
    EXPECT_THROW(fan.open(s.physics, {nan, 0, 0}, 3), std::invalid_argument);
    EXPECT_THROW(fan.open(s.physics, {0, 0, 0}, nan), std::invalid_argument);
    fan.open(s.physics, {0, 0.5f, 0}, 3);
    EXPECT_THROW((void)fan.raycast({0, 0, 0}, hit, 3), std::invalid_argument);
    EXPECT_THROW((void)fan.raycast({0, 0, 1}, hit, nan), std::invalid_argument);
    EXPECT_FALSE(fan.raycast({0, 0, 1}, hit, 0));
    const auto before = s.physics.raysCast();
    EXPECT_TRUE(fan.raycast({0, 0, 1}, hit, 3));
    EXPECT_TRUE(fan.raycast({0, 0, 2}, hit, 3));  // any length of direction
    EXPECT_FLOAT_EQ(hit.distance, 1.9f);
    EXPECT_EQ(s.physics.raysCast(), before + 2);

    // In one call: the same refusals, and a ray that meets nothing has no collider.
    std::vector<Vec3> dirs{{0, 0, 1}, {0, 0, -1}, {1, 0, 1}};
    std::vector<RaycastHit> hits(3);
    ASSERT_TRUE(fan.raycast({0, 0, 1}, hits[1], 3));  // to be cleared by the miss below
    EXPECT_THROW(fan.raycast(dirs, std::span(hits).first(2), 3), std::invalid_argument);
    EXPECT_THROW(fan.raycast(dirs, hits, nan), std::invalid_argument);
    std::vector<host::physics::RecordedRay> log;
    s.physics.recordRays(&log);
    fan.raycast(dirs, hits, 3);
    s.physics.recordRays(nullptr);
    EXPECT_FLOAT_EQ(hits[0].distance, 1.9f);
    EXPECT_EQ(hits[1].collider, nullptr);
    EXPECT_NE(hits[2].collider, nullptr);
    EXPECT_EQ(s.physics.raysCast(), before + 6);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].together, 3u);  // a replay knows which rays came in one call
    EXPECT_EQ(log[2].together, 1u);
    dirs[1] = Vec3::zero();
    EXPECT_THROW(fan.raycast(dirs, hits, 3), std::invalid_argument);
}

}  // namespace
