// Registers the navigation components with the class registry, for level data.
#pragma once

#include "host/data/registry.h"

namespace host::nav {
void registerClasses(host::data::Registry& registry);
}
