// Registers the mobs' components, systems and animator-state behaviours with the class
// registry, for level data.
#pragma once

#include "host/data/registry.h"

namespace Orvane::mobs {

void registerClasses(host::data::Registry& registry);

}  // namespace Orvane::mobs
