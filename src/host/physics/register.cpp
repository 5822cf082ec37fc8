/*
 * Fills a registry with the collider classes and RigidBody.
 */
#include "host/physics/register.h"

#include "host/physics/collider.h"
#include "host/physics/rigid_body.h"

namespace host::physics {

void registerClasses(host::data::Registry& r) {
    // Collider's presence stands for the whole set, so a repeat call adds nothing.
    if (r.find<Collider>()) return;
    r.addComponent<Collider>("Collider");
    r.addComponent<BoxCollider, Collider>();
    r.addComponent<SphereCollider, Collider>();
    r.addComponent<CapsuleCollider, Collider>();
    r.addComponent<RigidBody>();
}

}  // namespace host::physics
