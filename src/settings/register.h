// Registers the pause screen's components and the sound systems with the class registry.
#pragma once

#include "host/data/registry.h"

namespace Orvane::settings {

void registerClasses(host::data::Registry& registry);

}  // namespace Orvane::settings
