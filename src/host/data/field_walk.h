// The one walk over reflected fields: the fields of an object, base class first, and the
// value of a field by its kind. The loader, saving, copying and the state dump all go
// through it, so a field kind is added in one place.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "host/data/registry.h"

namespace host::data {

// An enum value, a list, a reference and a shared record: the kinds whose C++ type only their
// TypeDesc knows, handed to a visitor with the field's address.
struct EnumValue {
    const TypeDesc& type;
    void* at;
};
struct ArrayValue {
    const TypeDesc& type;
    void* at;
};
struct RefValue {
    const TypeDesc& type;
    void* at;
};
struct SharedValue {
    const TypeDesc& type;
    void* at;
};

// Calls visit with the value at `at`: bool&, int&, float&, std::string&, Vec2&, Vec3&, Vec4&,
// Color&, or one of the four above, and returns what it returns.
template <class Visit>
decltype(auto) visitValue(const TypeDesc& type, void* at, Visit&& visit) {
    switch (type.kind) {
        case FieldKind::Bool:
            return visit(*static_cast<bool*>(at));
        case FieldKind::Int:
            return visit(*static_cast<int*>(at));
        case FieldKind::Float:
            return visit(*static_cast<float*>(at));
        case FieldKind::String:
            return visit(*static_cast<std::string*>(at));
        case FieldKind::Vec2:
            return visit(*static_cast<Vec2*>(at));
        case FieldKind::Vec3:
            return visit(*static_cast<Vec3*>(at));
        case FieldKind::Vec4:
            return visit(*static_cast<Vec4*>(at));
        case FieldKind::Color:
            return visit(*static_cast<Color*>(at));
        case FieldKind::Enum: {
            EnumValue e{type, at};
            return visit(e);
        }
        case FieldKind::Array: {
            ArrayValue a{type, at};
            return visit(a);
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            RefValue r{type, at};
            return visit(r);
        }
        case FieldKind::SharedRef:
            break;
    }
    SharedValue s{type, at};
    return visit(s);
}

// A class and its registered bases, base first.
class ClassChain {
public:
    explicit ClassChain(const ClassDesc& cls) {
        for (const ClassDesc* c = &cls; c && size_ < kMost; c = c->base) classes_[size_++] = c;
        for (int i = 0, j = size_ - 1; i < j; ++i, --j) std::swap(classes_[i], classes_[j]);
    }
    const ClassDesc* const* begin() const { return classes_; }
    const ClassDesc* const* end() const { return classes_ + size_; }

private:
    static constexpr int kMost = 32;
    const ClassDesc* classes_[kMost] = {};
    int size_ = 0;
};

// Calls fn(field, address) for every field of cls and its registered bases, base first, each
// class's in declaration order. selfOf gives the part of the object that belongs to a class
// (null: the object has no such part, and its fields are skipped).
template <class SelfOf, class Fn>
void forEachField(const ClassDesc& cls, SelfOf&& selfOf, Fn&& fn) {
    for (const ClassDesc* c : ClassChain(cls)) {
        void* self = selfOf(*c);
        if (!self) continue;
        for (const FieldDesc& f : c->fields) fn(f, f.address(self));
    }
}

// The part of a component or a shared record that belongs to class c, for forEachField.
inline auto partOf(const Component& object) {
    auto* c = const_cast<Component*>(&object);
    return [c](const ClassDesc& d) -> void* {
        return d.selfOfComponent ? d.selfOfComponent(c) : nullptr;
    };
}
inline auto partOf(const Shared& object) {
    auto* s = const_cast<Shared*>(&object);
    return
        [s](const ClassDesc& d) -> void* { return d.selfOfShared ? d.selfOfShared(s) : nullptr; };
}

// Copies every setting (and required field) of one component to another of the same class;
// state stays as the target has it. References are copied as refs are, so a copy made inside
// a RefRemapScope points into the copied tree.
void copySettings(const ClassDesc& cls, const Component& from, Component& to);

// A class that needs more than its settings in a copy says so in one hook:
// `void copiedFrom(const T& source)`, called once the settings are in.
template <class T>
concept HasCopyHook = requires(T& copy, const T& source) {
    copy.copiedFrom(source);
};

// From now on a component of class T is copied as a fresh T with the settings of cls (its
// registered description) and, if it has one, its copiedFrom hook.
template <class T>
void copyThroughDescription(const ClassDesc& cls) {
    static const ClassDesc* desc = nullptr;
    desc = &cls;
    ComponentCopy<T>::through = [](const Component& source) -> std::unique_ptr<Component> {
        auto copy = std::make_unique<T>();
        copy->copyBaseFrom(source);
        copySettings(*desc, source, *copy);
        if constexpr (HasCopyHook<T>) copy->copiedFrom(static_cast<const T&>(source));
        return copy;
    };
}

}  // namespace host::data
