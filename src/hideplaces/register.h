// Registers the hide places' components and systems with the class registry, for level data.
#pragma once

#include "host/data/registry.h"

namespace Orvane::hideplaces {

void registerClasses(host::data::Registry& registry);

}  // namespace Orvane::hideplaces
