// Registers the SDK start-up components with the class registry.
#pragma once

#include "host/data/registry.h"

namespace Orvane::analytics {

void registerClasses(host::data::Registry& registry);

}  // namespace Orvane::analytics
