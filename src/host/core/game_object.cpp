/*
 * Keeps one object's flags, layer and components, and reports changes to its scene. Components
 * enter through attach, which sets the owner and stores the component before the scene hears of
 * it. Path, parent and survival queries climb the Transform chain, so they need the Transform that
 * the constructor attaches first.
 */
#include "host/core/game_object.h"

#include <stdexcept>

#include "host/core/scene.h"

namespace host {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    attach(std::make_unique<Transform>());
}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw std::out_of_range("layer " + std::to_string(layer) + " out of range 0..31 on " +
                                path());
    layer_ = layer;
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    scene_->activationChanged(*this);
}

// The root's flag decides; a flag set on a child has no effect here.
bool GameObject::survivesSceneLoad() const {
    const Transform* t = transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().survives_;
}

std::string GameObject::path() const {
    // Built from the leaf upwards: "/C" becomes "/B/C", then "/A/B/C".
    std::string p = "/" + name_;
    for (const Transform* t = transform_->parent(); t; t = t->parent())
        p = "/" + t->gameObject().name() + p;
    return p;
}

Component* GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    // Only the first Transform is adopted; attaching another leaves transform_ as it is.
    if (!transform_) transform_ = dynamic_cast<Transform*>(raw);
    components_.push_back(std::move(c));
    scene_->registerComponent(*raw);
    return raw;
}

bool GameObject::isDoomed(const Component& c) {
    return c.destroyRequested_ || !c.alive();
}

GameObject* GameObject::parentObject() const {
    return transform_->parent() ? &transform_->parent()->gameObject() : nullptr;
}

std::vector<GameObject*> GameObject::childObjects() const {
    std::vector<GameObject*> out;
    out.reserve(transform_->children().size());
    for (Transform* t : transform_->children()) out.push_back(&t->gameObject());
    return out;
}

}  // namespace host
