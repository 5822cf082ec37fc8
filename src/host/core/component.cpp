/*
 * Reaches the scene and engine through the owning object. These accessors need an owner, while
 * setEnabled and isActiveAndEnabled also work without one.
 */
#include "host/core/component.h"

#include "host/core/engine.h"
#include "host/core/scene.h"

namespace host {

Component::Component(const Component& o)
    : Object(o), enabled_(o.enabled_), executionPriority_(o.executionPriority_) {}

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}
Engine& Component::engine() const {
    return owner_->scene().engine();
}
const std::string& Component::name() const {
    return owner_->name();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is already updated when the scene is told; setting the same value again notifies
    // nobody.
    if (owner_) owner_->scene().enabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyRequested_;
}

}  // namespace host
