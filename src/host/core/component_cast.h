// componentCast: dynamic_cast from a component to a class or interface it may implement,
// with the answer remembered per most-derived class. The look-ups every frame makes (the
// render fill, the canvases, the interface, getComponent) then cost a vtable read and a
// compare instead of a walk of the class hierarchy with type-name compares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "host/core/component.h"

namespace host {

template <class T>
T* componentCast(Component* c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        const std::type_info* type = &typeid(*c);
        // A final class is only ever itself: the same type object is the cast at once.
        if constexpr (std::is_final_v<T>)
            if (type == &typeid(T)) return static_cast<T*>(c);
        // Within one most-derived class the offset of every base is fixed, virtual bases
        // included, so the cast's result for that class is a fixed offset or null.
        struct Entry {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0;
            bool castable = false;
        };
        constexpr std::size_t kSlots = 32;
        thread_local Entry cache[kSlots];
        auto key = reinterpret_cast<std::uintptr_t>(type);
        Entry& e = cache[((key >> 4) ^ (key >> 9)) % kSlots];
        char* base = reinterpret_cast<char*>(c);
        if (e.type != type) {
            T* t = dynamic_cast<T*>(c);
            e.type = type;
            e.castable = t != nullptr;
            e.offset = t ? reinterpret_cast<char*>(t) - base : 0;
            return t;
        }
        return e.castable ? reinterpret_cast<T*>(base + e.offset) : nullptr;
    }
}

}  // namespace host
