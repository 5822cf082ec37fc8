/*
 * Registers colliders with the physics world and turns their local sizes into world-space shapes.
 * Enabling adds a collider to the world, which asks for worldShape() then, and again at a sync
 * once the transform or settings() differ. Each worldShape() validates first, lets placeInWorld()
 * fill the pose and return the scale, applies its own sizes, and computes bounds last.
 */
#include "host/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "host/core/engine.h"
#include "host/physics/physics_world.h"

namespace host::physics {

// The world pointer and sequence stay at their defaults, so a copy is unregistered until its own
// onEnable().
Collider::Collider(const Collider& o) : Component(o), center(o.center), isTrigger(o.isTrigger) {}

void Collider::awake() {
    world_ = &engine().services().get<PhysicsWorld>();
}

void Collider::onEnable() {
    if (!world_) awake();
    world_->add(*this);
}

void Collider::onDisable() {
    if (world_) world_->remove(*this);
}

bool Collider::Settings::operator==(const Settings& o) const {
    // Bitwise, so 0 and -0 differ, which costs only a recomputed shape; slots a shape leaves unset
    // are zero and compare equal.
    return std::memcmp(values, o.values, sizeof values) == 0;
}

Collider::Settings BoxCollider::settings() const {
    return {{center.x, center.y, center.z, size.x, size.y, size.z}};
}

Collider::Settings SphereCollider::settings() const {
    return {{center.x, center.y, center.z, radius}};
}

Collider::Settings CapsuleCollider::settings() const {
    return {{center.x, center.y, center.z, radius, height, static_cast<float>(direction)}};
}

void Collider::placeInWorld(WorldShape& s, Vec3& worldScale) const {
    const Transform& t = transform();
    Quat r = t.rotation();
    worldScale = t.lossyScale();
    // Uses the signed scale, so a mirrored object mirrors its centre offset; sizes need the
    // absolute values set below.
    s.center = t.position() + r * Vec3::scale(center, worldScale);
    s.axes[0] = r * Vec3::right();
    s.axes[1] = r * Vec3::up();
    s.axes[2] = r * Vec3::forward();
    worldScale = {std::fabs(worldScale.x), std::fabs(worldScale.y), std::fabs(worldScale.z)};
}

WorldShape BoxCollider::worldShape() const {
    if (size.x < 0 || size.y < 0 || size.z < 0)
        throw std::invalid_argument("BoxCollider on " + gameObject().path() +
                                    ": size must not be negative");
    WorldShape s;
    s.kind = ShapeKind::Box;
    Vec3 scale;
    placeInWorld(s, scale);
    s.halfExtents = Vec3::scale(size, scale) * 0.5f;
    s.computeBounds();
    return s;
}

WorldShape SphereCollider::worldShape() const {
    if (radius < 0)
        throw std::invalid_argument("SphereCollider on " + gameObject().path() +
                                    ": radius must not be negative");
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    Vec3 scale;
    placeInWorld(s, scale);
    s.radius = radius * std::max({scale.x, scale.y, scale.z});
    s.computeBounds();
    return s;
}

WorldShape CapsuleCollider::worldShape() const {
    // Must come before direction indexes the scale.
    if (direction < 0 || direction > 2)
        throw std::invalid_argument("CapsuleCollider on " + gameObject().path() +
                                    ": direction must be 0, 1 or 2, not " +
                                    std::to_string(direction));
    if (radius < 0 || height < 0)
        throw std::invalid_argument("CapsuleCollider on " + gameObject().path() +
                                    ": radius and height must not be negative");
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    Vec3 scale;
    placeInWorld(s, scale);
    s.capsuleAxis = direction;
    // The larger scale of the two axes across the capsule.
    float across = 0;
    for (int i = 0; i < 3; ++i)
        if (i != direction) across = std::max(across, scale[i]);
    s.radius = radius * across;
    // Height includes the caps: height 2 and radius 0.5 at scale 1 give 0.5. A height below the
    // diameter clamps to 0, leaving a sphere.
    s.halfSegment = std::max(0.0f, height * scale[direction] * 0.5f - s.radius);
    s.computeBounds();
    return s;
}

}  // namespace host::physics
