// Walks over the active part of an interface tree without allocating: in drawing order
// (an object, then its children in sibling order) and in the reverse, topmost first.
#pragma once

#include "host/core/transform.h"

namespace host::ui::detail {

template <class F>
void forEachActive(Transform& t, F&& f) {
    if (!t.gameObject().activeInHierarchy()) return;
    f(t);
    for (Transform* c : t.children()) forEachActive(*c, f);
}

// Stops at the first object for which f returns true; returns whether one did.
template <class F>
bool findTopmost(Transform& t, F&& f) {
    if (!t.gameObject().activeInHierarchy()) return false;
    const auto& ch = t.children();
    for (auto i = ch.size(); i-- > 0;)
        if (findTopmost(*ch[i], f)) return true;
    return f(t);
}

}  // namespace host::ui::detail
