// Lists the shared gameplay components with the class registry, for level data.
#pragma once

#include "host/data/registry.h"

namespace Orvane::components {

void registerClasses(host::data::Registry& r);

}  // namespace Orvane::components
