// RaycastHit: where a ray met a collider.
#pragma once

#include "host/core/math.h"

namespace host {
class Transform;
}

namespace host::physics {

class Collider;

struct RaycastHit {
    Vec3 point;                      // world space
    Vec3 normal;                     // world space, unit, facing the ray
    float distance = 0;              // metres from the ray's origin
    Collider* collider = nullptr;    // the collider hit
    Transform* transform = nullptr;  // the hit collider's transform
};

}  // namespace host::physics
