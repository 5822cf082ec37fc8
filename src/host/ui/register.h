// Registration of the interface classes (widgets, canvas, sprite) with the class registry.
#pragma once

#include "host/data/registry.h"

namespace host::ui {
void registerClasses(host::data::Registry& registry);
}
