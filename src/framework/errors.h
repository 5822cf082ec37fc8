// The two ways play can fail. Level data that play cannot work with is refused by the data
// check before a level starts; should play still meet some, it throws MisconfiguredData,
// naming the class and the object. Anything else is a fault of the code: BrokenInvariant.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "host/core/object.h"

namespace host {
class Component;
}

namespace Orvane {

// Level data that play cannot work with: "Class on /Object/Path: what is wrong".
class MisconfiguredData : public std::runtime_error {
public:
    MisconfiguredData(const host::Component& where, std::string_view what);
    explicit MisconfiguredData(const std::string& what) : std::runtime_error(what) {}
};

// A state the code never lets happen (a system run before what it needs was loaded): a bug.
class BrokenInvariant : public std::logic_error {
public:
    explicit BrokenInvariant(const std::string& what) : std::logic_error(what) {}
};

// A part that a required field or the class's needs name: the data check refuses data without
// it, so it is missing only on a component made without its data.
template <class T>
T& RequiredPart(const host::Ref<T>& part, const host::Component& owner, std::string_view name) {
    if (!part) throw MisconfiguredData(owner, std::string(name) + " is not set");
    return *part;
}

}  // namespace Orvane
