// Checks, once a file is built, that a field naming a parameter of the animator on its own
// object names one of the right kind, so a misspelt name is an error of the level data
// (--check-data reports it with the file and object path) rather than a throw when play first
// uses it. For a text field or a list of texts: `.checkedBy(host::anim::namesBoolParameter)`.
#pragma once

#include <string_view>

#include "host/core/component.h"
#include "host/data/component_check.h"
#include "host/data/registry.h"

namespace host::anim {

void namesBoolParameter(const Component& owner, const data::FieldDesc& field, const void* value,
                        std::string_view where, data::ComponentCheck& check);
void namesTriggerParameter(const Component& owner, const data::FieldDesc& field, const void* value,
                           std::string_view where, data::ComponentCheck& check);

}  // namespace host::anim
