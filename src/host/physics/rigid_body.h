// RigidBody: marks an object as a physics body and keeps its kinematic flag and motion
// constraints. No dynamics are simulated; gameplay moves bodies through their transforms.
#pragma once

#include "host/core/component.h"
#include "host/data/registry.h"

namespace host::physics {

// Bit flags, combined in RigidBody::constraints.
struct RigidbodyConstraints {
    enum : int {
        None = 0,
        FreezePositionX = 1 << 1,
        FreezePositionY = 1 << 2,
        FreezePositionZ = 1 << 3,
        FreezeRotationX = 1 << 4,
        FreezeRotationY = 1 << 5,
        FreezeRotationZ = 1 << 6,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };
};

class RigidBody final : public Component {
    HOST_COMPONENT(RigidBody)
    bool isKinematic = false;
    bool useGravity = true;
    int constraints = RigidbodyConstraints::None;  // RigidbodyConstraints bits

    bool frozen(int c) const { return (constraints & c) == c; }

    static void reflect(data::ClassBuilder<RigidBody>& b) {
        b.field("isKinematic", &RigidBody::isKinematic)
            .field("useGravity", &RigidBody::useGravity)
            .field("constraints", &RigidBody::constraints)
            .range(0, RigidbodyConstraints::FreezeAll);
    }
};

}  // namespace host::physics
