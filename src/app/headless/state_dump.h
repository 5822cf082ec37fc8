// State dump: a JSON snapshot of the running scene for bug reports — every object (path,
// active flag, world position), every component's public fields read through the class
// registry, and the shared records those fields point at, each written once.
#pragma once

#include <nlohmann/json.hpp>

#include "host/core/scene.h"
#include "host/data/registry.h"

namespace app {

// Objects depth first in sibling order; {"objects": [...], "shared": {key: record}}.
// Components of classes the registry does not know are listed without fields.
[[nodiscard]] nlohmann::ordered_json dumpState(const host::Scene& scene,
                                               const host::data::Registry& registry);

}  // namespace app
