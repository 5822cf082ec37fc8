// Our analytic ray casts against Bullet's own ray test on random furnished rooms.
#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "host/physics/physics_fixture.h"
#include "host/physics/reference/bullet_reference.h"

namespace {

using host::Vec3;
using host::physics::ShapeKind;
using host::physics::WorldShape;

// How far p lies from the shape's surface, computed independently of the ray code.
float offSurface(const WorldShape& s, Vec3 p) {
    Vec3 rel = p - s.center;
    switch (s.kind) {
        case ShapeKind::Box: {
            float worst = -1e9f;
            for (int i = 0; i < 3; ++i)
                worst = std::max(worst, std::fabs(Vec3::dot(rel, s.axes[i])) - s.halfExtents[i]);
            return std::fabs(worst);
        }
        case ShapeKind::Sphere:
            return std::fabs(rel.magnitude() - s.radius);
        case ShapeKind::Capsule: {
            Vec3 ax = s.axes[s.capsuleAxis];
            float along = host::clamp(Vec3::dot(rel, ax), -s.halfSegment, s.halfSegment);
            return std::fabs((rel - ax * along).magnitude() - s.radius);
        }
    }
    return 1e9f;
}

TEST(RaycastAgainstBullet, RandomRaysFindTheSameColliderAtTheSameDistance) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> u(-1, 1);
    for (int room = 0; room < 5; ++room) {
        spook_test::PhysicsScene s;
        for (int i = 0; i < 40; ++i) {
            Vec3 p{u(rng) * 9, u(rng) * 1.5f + 1, u(rng) * 9};
            Vec3 e{u(rng) * 30, u(rng) * 180, u(rng) * 30};
            switch (i % 3) {
                case 0:
                    s.box("b", p, {1 + u(rng) * 0.8f, 1 + u(rng) * 0.8f, 1 + u(rng) * 0.8f}, e);
                    break;
                case 1:
                    s.sphere("s", p, 0.6f + u(rng) * 0.3f);
                    break;
                default:
                    s.capsule("c", p, 0.4f + u(rng) * 0.2f, 2 + u(rng) * 0.5f, e);
            }
        }
        auto colliders = s.physics.colliders();
        host::physics::BulletReference bullet(s.physics);
        int compared = 0, hits = 0, disagreements = 0;
        while (compared < 2000) {
            Vec3 o{u(rng) * 10, u(rng) * 1.5f + 1, u(rng) * 10};
            bool inside = false;
            for (auto* c : colliders) inside = inside || c->worldShape().contains(o);
            if (inside) continue;
            Vec3 d = Vec3{u(rng), u(rng) * 0.3f, u(rng)}.normalized();
            float len = 12;
            Vec3 end = o + d * len;
            btVector3 from(o.x, o.y, o.z), to(end.x, end.y, end.z);
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // the closer of
                                                                                  // its two casts
            bullet.world().rayTest(from, to, cb);
            host::physics::RaycastHit hit;
            bool ours = s.physics.raycast(o, d, hit, len, host::physics::kAllLayers);
            ++compared;
            // The hierarchy must find what testing every shape finds.
            float brute = len + 1;
            for (auto* c : colliders) {
                host::physics::ShapeHit sh;
                if (host::physics::raycastShape(c->worldShape(), o, d / d.magnitude(), len, sh))
                    brute = std::min(brute, sh.distance);
            }
            ASSERT_EQ(ours, brute <= len) << "ray " << compared;
            if (ours) {
                EXPECT_NEAR(hit.distance, brute, 1e-4f);
                ++hits;
                EXPECT_LT(offSurface(hit.collider->worldShape(), hit.point), 5e-5f)
                    << "ray " << compared;
            }
            if (!ours && !cb.hasHit()) continue;
            auto* theirs =
                cb.hasHit()
                    ? static_cast<host::physics::Collider*>(cb.m_collisionObject->getUserPointer())
                    : nullptr;
            float theirDistance = cb.m_closestHitFraction * len;
            if (ours && theirs == hit.collider && std::fabs(hit.distance - theirDistance) <= 1e-4f)
                continue;
            // Bullet's convex cast stops at a tolerance of its own: it reports near misses of
            // round shapes and grazing boxes as hits, with the point off the surface, and takes
            // an origin close to a surface as inside, or misses grazing hits. Where the two
            // disagree, Bullet's point must be the one off the surface.
            ++disagreements;
            if (theirs) {
                float theirOff = offSurface(theirs->worldShape(), o + d * theirDistance);
                float ourOff = ours ? offSurface(hit.collider->worldShape(), hit.point) : 0;
                EXPECT_GT(theirOff, ourOff) << "ray " << compared;
            }
        }
        EXPECT_GT(hits, 300);
        std::printf("room %d: %d rays, %d hits, %d disagreements\n", room, compared, hits,
                    disagreements);
        EXPECT_LT(disagreements, compared / 10) << "room " << room;
    }
}

}  // namespace
