// GameObject: a named node of the scene with an active flag, a layer, a Transform and
// components. Objects are created, copied and destroyed through their Scene.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "host/core/object.h"
#include "host/core/type_name.h"

namespace host {

class Component;
class Scene;
class Transform;
template <class T>
T* componentCast(Component* c);  // component_cast.h

// The registered class name of T where it has one, else its C++ name without namespaces.
template <class T>
std::string classNameOf() {
    if constexpr (requires { T::kClassName; }) {
        return T::kClassName;
    } else {
        return readableTypeName(typeid(T));
    }
}

class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    // Layer 0..31.
    int layer() const { return layer_; }
    void setLayer(int layer);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);
    // Kept across scene loads (only meaningful on root objects; a child goes with its root).
    bool survivesSceneLoad() const;
    Scene& scene() const { return *scene_; }
    Transform& transform() const { return *transform_; }
    // "/Root/Child/Name": for error messages and traces.
    std::string path() const;

    // Adds a component of class T built from args; its creation callback runs at once when
    // the object is active (and the scene is not being built).
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    Component* addComponent(std::unique_ptr<Component> c) { return attach(std::move(c)); }

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = componentCast<T>(c.get()); t && !isDoomed(*c)) return t;
        return nullptr;
    }
    // Like getComponent, but a missing component is an error naming the object and class.
    template <class T>
    T& requireComponent() const {
        if (T* t = getComponent<T>()) return *t;
        throw std::runtime_error("missing component " + classNameOf<T>() + " on " + path());
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = componentCast<T>(c.get()); t && !isDoomed(*c)) out.push_back(t);
        return out;
    }
    // Depth-first over this object and its descendants, in sibling order.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    GameObject* parentObject() const;
    std::vector<GameObject*> childObjects() const;

private:
    friend class Scene;
    friend class Transform;
    Component* attach(std::unique_ptr<Component> c);
    static bool isDoomed(const Component& c);
    void refreshActiveInHierarchy();

    Scene* scene_;
    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool survives_ = false;
    bool destroyRequested_ = false;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace host

#include "host/core/component.h"
#include "host/core/component_cast.h"
#include "host/core/transform.h"

template <class T>
T* host::GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (GameObject* c : childObjects())
        if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> host::GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (GameObject* c : childObjects())
        for (T* t : c->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* host::GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parentObject())
        if (T* c = o->getComponent<T>()) return c;
    return nullptr;
}
