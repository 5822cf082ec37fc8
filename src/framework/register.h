// Registers the framework's components, assets, records and enumerations with the class
// registry, so scene files can place them and injection can see their fields.
#pragma once

#include "host/data/registry.h"

namespace Orvane {

void registerClasses(host::data::Registry& registry);

}  // namespace Orvane
