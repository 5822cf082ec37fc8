// Link<T>: a handle to a component of class T that reads empty once the component is
// destroyed. Unlike host::Ref it works with a class that is only declared here, so shared
// records can point at gameplay components without depending on their folders.
#pragma once

#include "host/core/component.h"
#include "host/core/object.h"

namespace Orvane {

template <class T>
class Link {
public:
    Link() = default;
    Link(std::nullptr_t) {}
    // Instantiated where T is complete (the gameplay code that sets it).
    Link(T* target) { set(target); }
    void set(T* target) { ref_ = target ? static_cast<host::Component*>(target) : nullptr; }
    Link& operator=(T* target) {
        set(target);
        return *this;
    }
    // The handle alone says where it points, so a copy remapped into a copied tree reads the
    // copy's component.
    T* get() const { return ref_ ? static_cast<T*>(ref_.get()) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return static_cast<bool>(ref_); }
    bool operator==(const T* p) const { return get() == p; }

private:
    host::Ref<host::Component> ref_;
};

}  // namespace Orvane
