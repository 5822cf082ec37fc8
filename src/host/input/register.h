// Registration of the input folder's level-data classes (it has none of its own yet; kept so
// every host folder registers the same way).
#pragma once

#include "host/data/registry.h"

namespace host::input {
void registerClasses(host::data::Registry& registry);
}
