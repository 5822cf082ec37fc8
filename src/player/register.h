// Registers the monster's components and systems with the class registry, for level data.
#pragma once

#include "host/data/registry.h"

namespace Orvane::player {

void registerClasses(host::data::Registry& registry);

}  // namespace Orvane::player
