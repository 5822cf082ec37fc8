/*
 * Registers the obstacle with the NavigationWorld while enabled, and tells the world to cut again
 * when carving is switched or the object has moved from the applied position or rotation.
 */
#include "host/nav/navigation_obstacle.h"

#include "host/core/engine.h"
#include "host/nav/navigation_world.h"

namespace host::nav {

// ref_ stays 0 in the copy, since it names the original's cut.
NavigationObstacle::NavigationObstacle(const NavigationObstacle& o)
    : Component(o),
      shape(o.shape),
      center(o.center),
      size(o.size),
      radius(o.radius),
      height(o.height),
      carving_(o.carving_) {}

void NavigationObstacle::awake() {
    world_ = &engine().services().get<NavigationWorld>();
}

void NavigationObstacle::onEnable() {
    if (!world_) awake();
    world_->add(*this);
}

void NavigationObstacle::onDisable() {
    if (world_) world_->remove(*this);
}

void NavigationObstacle::setCarving(bool on) {
    if (carving_ == on) return;
    carving_ = on;
    // While disabled only the flag changes.
    if (world_ && isActiveAndEnabled()) world_->obstacleChanged(*this);
}

void NavigationObstacle::lateUpdate() {
    // A moved carving obstacle cuts again where it now stands.
    if (!carving_ || !world_) return;
    if (!nearlyEqual(transform().position(), appliedPosition_) ||
        !(transform().rotation() == appliedRotation_))
        world_->obstacleChanged(*this);
}

}  // namespace host::nav
