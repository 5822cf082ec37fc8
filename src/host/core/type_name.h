// Class names for messages: what a reader of the code would write, never the compiler's
// mangled form ("Collider" for host::physics::Collider).
#pragma once

#include <string>
#include <typeinfo>

namespace host {

// The type's name without its namespaces (template arguments keep theirs).
std::string readableTypeName(const std::type_info& type);

}  // namespace host
