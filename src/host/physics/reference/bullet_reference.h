// BulletReference: Bullet's collision world over the colliders of a PhysicsWorld, the reference
// that tests and benchmarks hold our overlaps and ray casts against. The game itself never
// uses it: host_physics builds without Bullet.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "host/physics/world_shape.h"

class btCollisionWorld;

namespace host::physics {

class Collider;
class PhysicsWorld;

class BulletReference {
public:
    // Takes the world's colliders as they are now.
    explicit BulletReference(const PhysicsWorld& world);
    ~BulletReference();
    BulletReference(const BulletReference&) = delete;
    BulletReference& operator=(const BulletReference&) = delete;

    // Reads every collider's shape again, and takes the colliders that joined or left.
    void sync();
    // Bullet's overlap detection (a pair is tested again only after one of its colliders
    // changed, else its contact manifold stays as it was): the pairs with a contact at a
    // distance of 0 or less, each with the collider of lower sequence first, sorted.
    const std::vector<std::pair<Collider*, Collider*>>& detect();
    // Each object's user pointer is its Collider.
    btCollisionWorld& world();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Whether Bullet finds the two shapes touching (a contact at a distance of 0 or less).
bool bulletTouches(const WorldShape& a, const WorldShape& b);

}  // namespace host::physics
