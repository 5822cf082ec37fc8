// Registers the render classes (meshes, materials, textures, renderers, cameras, lights,
// particle systems) with the class registry, for level data.
#pragma once

#include "host/data/registry.h"

namespace host::render {

void registerClasses(host::data::Registry& registry);

}  // namespace host::render
