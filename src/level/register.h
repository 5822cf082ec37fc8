// Registers the level-flow systems, buttons and screen effects with the class registry.
#pragma once

#include "host/data/registry.h"

namespace Orvane::level {

void registerClasses(host::data::Registry& registry);

}  // namespace Orvane::level
