// Object: what scene objects and components share (an instance id and a life token);
// Ref<T>: a handle to an Object that reads as empty once its target is destroyed, so no code
// ever reaches freed memory. Refs copied while a template is instantiated are recorded so
// the copy's references can be remapped into the copy.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace host {

class Object;

// Shared between an object and every handle to it; cleared when the object dies.
struct LifeToken {
    Object* target = nullptr;
};

class Object {
public:
    Object();
    Object(const Object&);  // a copy is a new object: new id, new token
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int instanceId() const { return instanceId_; }
    // True until the object has been destroyed (at the end of the frame it was destroyed in).
    bool alive() const { return token_->target != nullptr; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

protected:
    void markDead() { token_->target = nullptr; }

private:
    int instanceId_;
    std::shared_ptr<LifeToken> token_;
};

class RefBase;

// Records every Ref copied while a template is being copied, so they can be remapped.
class RefRemapScope {
public:
    RefRemapScope();
    ~RefRemapScope();
    RefRemapScope(const RefRemapScope&) = delete;
    RefRemapScope& operator=(const RefRemapScope&) = delete;

    static void record(RefBase* ref);
    // A recorded ref that dies inside the scope (a temporary of a copy constructor).
    static void forget(RefBase* ref);
    // Points every recorded ref whose target is a key of map at the mapped object.
    void remap(const std::unordered_map<const Object*, Object*>& map);

private:
    std::vector<RefBase*> refs_;
    RefRemapScope* previous_;
};

class RefBase {
public:
    Object* object() const { return token_ && token_->target ? token_->target : nullptr; }
    explicit operator bool() const { return object() != nullptr; }
    void reset() { token_.reset(); }

protected:
    RefBase() = default;
    RefBase(const RefBase& o) : token_(o.token_) { RefRemapScope::record(this); }
    virtual ~RefBase() { RefRemapScope::forget(this); }
    // Assigned inside a copy (a copy through the class description), it is remapped as a
    // copied one is.
    RefBase& operator=(const RefBase& o) {
        token_ = o.token_;
        RefRemapScope::record(this);
        return *this;
    }
    void setObject(Object* o) { token_ = o ? o->lifeToken() : nullptr; }
    virtual bool acceptsTarget(Object* o) const = 0;
    friend class RefRemapScope;

    std::shared_ptr<LifeToken> token_;
};

// A handle to an Object of class T (a GameObject, a Component class or an interface they
// implement). Empty when never set or when the target has been destroyed.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { set(target); }
    Ref(const Ref& o) : RefBase(o), ptr_(o.ptr_) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {
        set(o.get());
    }
    Ref& operator=(const Ref& o) {
        RefBase::operator=(o);
        ptr_ = o.ptr_;
        return *this;
    }
    Ref& operator=(T* target) {
        set(target);
        return *this;
    }

    T* get() const { return object() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    void set(T* target) {
        ptr_ = target;
        setObject(target ? toObject(target) : nullptr);
    }

private:
    static Object* toObject(T* t) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return t;
        } else {
            return dynamic_cast<Object*>(t);
        }
    }
    bool acceptsTarget(Object* o) const override {
        T* t = dynamic_cast<T*>(o);
        if (!t) return false;
        const_cast<Ref*>(this)->ptr_ = t;
        return true;
    }

    T* ptr_ = nullptr;
};

}  // namespace host
