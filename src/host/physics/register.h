// Registers the physics components with the class registry, for level data.
#pragma once

#include "host/data/registry.h"

namespace host::physics {
void registerClasses(host::data::Registry& registry);
}
