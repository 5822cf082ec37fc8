// Single-instance component bases. Singleton<T> registers the first live instance created;
// DontDestroySingleton<T> also keeps it across scene loads and removes later copies' objects.
#pragma once

#include "host/core/component.h"
#include "host/core/object.h"
#include "host/core/scene.h"

namespace Orvane {

template <class T>
class Singleton : public host::Component {
public:
    static T* Instance() { return instance_.get(); }
    void awake() override {
        if (!instance_) instance_ = static_cast<T*>(this);
    }

protected:
    Singleton() = default;
    Singleton(const Singleton& o) : host::Component(o) {}

private:
    static inline host::Ref<T> instance_;
};

template <class T>
class DontDestroySingleton : public host::Component {
public:
    static T* Instance() { return instance_.get(); }
    void awake() override {
        if (instance_) {
            scene().destroy(gameObject());
            return;
        }
        instance_ = static_cast<T*>(this);
        scene().dontDestroyOnLoad(gameObject());
    }

protected:
    DontDestroySingleton() = default;
    DontDestroySingleton(const DontDestroySingleton& o) : host::Component(o) {}

private:
    static inline host::Ref<T> instance_;
};

}  // namespace Orvane
