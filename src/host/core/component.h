// Component: a piece of behaviour or data attached to a GameObject. The scene calls its
// lifecycle callbacks (creation, enable, start, per-frame, per-physics-step, after-frame,
// disable, destroy) in execution-priority order; only components that are enabled on
// active objects receive them. Every concrete component class declares HOST_COMPONENT(T).
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "host/core/object.h"

namespace host {

class Engine;
class GameObject;
class Scene;
class Transform;

class Component : public Object {
public:
    Component() = default;
    // Copies settings only; the copy has its own identity and lifecycle.
    Component(const Component& o);
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Lower runs first, for start steps and per-frame callbacks alike.
    int executionPriority() const { return executionPriority_; }

    template <class T>
    T* getComponent() const;

    virtual std::unique_ptr<Component> clone() const = 0;
    // What the copy constructor takes from o (enabled flag, execution priority), for a copy
    // made without it (through the class description, ComponentCopy).
    void copyBaseFrom(const Component& o) {
        enabled_ = o.enabled_;
        executionPriority_ = o.executionPriority_;
    }
    virtual const char* className() const = 0;

    // The per-frame callbacks a class has (declared by it or by a class between it and
    // Component): the scene calls only those, sparing a call that would do nothing.
    enum FrameCallback : unsigned { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };
    virtual unsigned frameCallbacks() const { return kUpdate | kFixedUpdate | kLateUpdate; }

    // Callbacks the host calls; override what the component needs.
    virtual void awake() {}        // once, when first active (creation)
    virtual void onEnable() {}     // each time it becomes active and enabled
    virtual void start() {}        // once, before its first per-frame callback
    virtual void update() {}       // each frame
    virtual void fixedUpdate() {}  // each physics step of 0.02 s scaled time
    virtual void lateUpdate() {}   // each frame, after animators and tweens
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Physics contacts, given the other collider component.
    virtual void onTriggerEnter(Component& /*otherCollider*/) {}
    virtual void onTriggerExit(Component& /*otherCollider*/) {}
    virtual void onCollisionEnter(Component& /*otherCollider*/) {}
    virtual void onCollisionExit(Component& /*otherCollider*/) {}

protected:
    // Call in the constructor; the host reads it when the component joins the scene.
    void setExecutionPriority(int p) { executionPriority_ = p; }

private:
    friend class GameObject;
    friend class Scene;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    int executionPriority_ = 0;
    // Lifecycle bookkeeping, owned by the scene.
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool inDispatch_ = false;
    bool destroyRequested_ = false;
    bool destroyed_ = false;       // onDestroy has run; guards trees destroyed twice in one pass
    unsigned frameCallbacks_ = 0;  // frameCallbacks(), taken when it joins the per-frame list
    long long sequence_ = 0;
};

// How a component of class T is copied with its tree: by its copy constructor, unless the
// class's registration installs a copy through its description (host/data/field_walk.h).
template <class T>
struct ComponentCopy {
    static inline std::unique_ptr<Component> (*through)(const Component& source) = nullptr;
};

// A copy by the copy constructor; a class without one is copied only through its description.
template <class T>
std::unique_ptr<Component> copyConstructed(const T& source) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(source);
    } else {
        throw std::logic_error(std::string(T::kClassName) +
                               " is copied through its class description: register it first");
    }
}

// frameCallbacks() of class T: the address of a member names the class that declares it.
template <class T>
constexpr unsigned frameCallbacksOf() {
    unsigned m = 0;
    if (!std::is_same_v<decltype(&T::update), void (Component::*)()>) m |= Component::kUpdate;
    if (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>)
        m |= Component::kFixedUpdate;
    if (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>)
        m |= Component::kLateUpdate;
    return m;
}

}  // namespace host

// Declares the clone and class name of a concrete component class. Put it first in the class
// body; what follows it is public.
#define HOST_COMPONENT(T)                                                       \
public:                                                                         \
    std::unique_ptr<::host::Component> clone() const override {                 \
        if (auto* copy = ::host::ComponentCopy<T>::through) return copy(*this); \
        return ::host::copyConstructed<T>(*this);                               \
    }                                                                           \
    const char* className() const override {                                    \
        return #T;                                                              \
    }                                                                           \
    unsigned frameCallbacks() const override {                                  \
        return ::host::frameCallbacksOf<T>();                                   \
    }                                                                           \
    static constexpr const char* kClassName = #T;

#include "host/core/game_object.h"

template <class T>
T* host::Component::getComponent() const {
    return owner_->getComponent<T>();
}
