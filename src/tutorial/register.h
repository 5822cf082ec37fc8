// Registers the tutorial's components and systems with the class registry.
#pragma once

#include "host/data/registry.h"

namespace Orvane::tutorial {

void registerClasses(host::data::Registry& registry);

}  // namespace Orvane::tutorial
