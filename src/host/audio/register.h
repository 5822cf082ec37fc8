// Registers the audio classes (clips, sources, the listener) with the class registry.
#pragma once

#include "host/data/registry.h"

namespace host::audio {

void registerClasses(host::data::Registry& registry);

}  // namespace host::audio
