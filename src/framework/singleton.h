// Single-instance component bases. Singleton<T> registers the first live instance created;
// DontDestroySingleton<T> also keeps it across scene loads and removes later copies' objects.
// The instances are statics of the run; ResetStatics (statics.h) forgets them all.
#pragma once

#include <vector>

#include "host/core/component.h"
#include "host/core/object.h"
#include "host/core/scene.h"

namespace Orvane {

namespace detail {
// How to forget each singleton class's instance; a class signs in when its first instance wakes.
inline std::vector<void (*)()>& singletonResets() {
    static std::vector<void (*)()> resets;
    return resets;
}
inline bool signInSingleton(void (*reset)()) {
    singletonResets().push_back(reset);
    return true;
}
}  // namespace detail

template <class T>
class Singleton : public host::Component {
public:
    static T* Instance() { return instance_.get(); }
    static void ResetInstance() { instance_.reset(); }
    void awake() override {
        static const bool signedIn = detail::signInSingleton(&ResetInstance);
        (void)signedIn;
        if (!instance_) instance_ = static_cast<T*>(this);
    }

protected:
    Singleton() = default;

private:
    static inline host::Ref<T> instance_;
};

template <class T>
class DontDestroySingleton : public host::Component {
public:
    static T* Instance() { return instance_.get(); }
    static void ResetInstance() { instance_.reset(); }
    void awake() override {
        static const bool signedIn = detail::signInSingleton(&ResetInstance);
        (void)signedIn;
        if (instance_) {
            scene().destroy(gameObject());
            return;
        }
        instance_ = static_cast<T*>(this);
        scene().dontDestroyOnLoad(gameObject());
    }

protected:
    DontDestroySingleton() = default;

private:
    static inline host::Ref<T> instance_;
};

}  // namespace Orvane
