// Colliders: box, sphere and capsule shapes attached to an object, following its transform.
// Centre and sizes are in the object's local space (scaled by its world scale). A collider
// joins the physics world while it is enabled on an active object and leaves it otherwise,
// dropping its contacts without leave callbacks.
#pragma once

#include <cstdint>

#include "host/core/component.h"
#include "host/data/registry.h"
#include "host/physics/world_shape.h"

namespace host::physics {

class PhysicsWorld;

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& o);

    Vec3 center;             // local space, metres
    bool isTrigger = false;  // triggers report overlaps and take no part in the navigation bake

    // The shape in world space from the object's current transform.
    virtual WorldShape worldShape() const = 0;
    // The collider's own settings that its shape follows besides the transform, as numbers,
    // so the world can tell cheaply that they stayed the same (equal bit for bit).
    struct Settings {
        float values[8] = {};
        bool operator==(const Settings& o) const;
    };
    virtual Settings settings() const = 0;
    // Registration order in the world; orders contact callbacks deterministically.
    std::uint64_t sequence() const { return sequence_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    static void reflect(data::ClassBuilder<Collider>& b) {
        b.field("center", &Collider::center).field("isTrigger", &Collider::isTrigger);
    }

protected:
    // Shared by the shapes: world centre and axes from the transform.
    void placeInWorld(WorldShape& s, Vec3& worldScale) const;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    std::uint64_t sequence_ = 0;
};

class BoxCollider final : public Collider {
    HOST_COMPONENT(BoxCollider)
    Vec3 size{1, 1, 1};  // local space, metres (full edge lengths)
    WorldShape worldShape() const override;
    Settings settings() const override;
    static void reflect(data::ClassBuilder<BoxCollider>& b) { b.field("size", &BoxCollider::size); }
};

class SphereCollider final : public Collider {
    HOST_COMPONENT(SphereCollider)
    float radius = 0.5f;  // metres, scaled by the largest axis of the world scale
    WorldShape worldShape() const override;
    Settings settings() const override;
    static void reflect(data::ClassBuilder<SphereCollider>& b) {
        b.field("radius", &SphereCollider::radius);
    }
};

class CapsuleCollider final : public Collider {
    HOST_COMPONENT(CapsuleCollider)
    float radius = 0.5f;  // metres
    float height = 2;     // metres, end to end including the caps
    int direction = 1;    // axis the capsule runs along: 0 x, 1 y, 2 z (local)
    WorldShape worldShape() const override;
    Settings settings() const override;
    static void reflect(data::ClassBuilder<CapsuleCollider>& b) {
        b.field("radius", &CapsuleCollider::radius)
            .field("height", &CapsuleCollider::height)
            .field("direction", &CapsuleCollider::direction)
            .range(0, 2);
    }
};

}  // namespace host::physics
