/*
 * Demangles a runtime type name and cuts off its leading scopes, falling back to the raw name when
 * demangling fails.
 */
#include "host/core/type_name.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace host {

std::string readableTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // The last "::" outside template arguments ends the namespaces and enclosing classes.
    int depth = 0;
    std::size_t start = 0;
    // For "host::Box<host::Item>" start stops at 6, since the second "::" is at depth 1, giving
    // "Box<host::Item>".
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

}  // namespace host
