/*
 * Copies settings between two components by walking the class chain and handing both addresses of
 * a field to its type's assign.
 */
#include "host/data/field_walk.h"

namespace host::data {

void copySettings(const ClassDesc& cls, const Component& from, Component& to) {
    auto* source = const_cast<Component*>(&from);
    for (const ClassDesc* c : ClassChain(cls)) {
        if (!c->selfOfComponent) continue;
        // Field addresses are worked out from the class's own part of each object.
        void* selfFrom = c->selfOfComponent(source);
        void* selfTo = c->selfOfComponent(&to);
        if (!selfFrom || !selfTo) continue;
        for (const FieldDesc& f : c->fields)
            if (f.role != FieldRole::State) f.type->assign(f.address(selfTo), f.address(selfFrom));
    }
}

}  // namespace host::data
