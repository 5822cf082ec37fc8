// Registers the tweening facility's data classes (the Ease enum) with the class registry.
#pragma once

namespace host::data {
class Registry;
}

namespace host::tween {

void registerClasses(host::data::Registry& registry);

}  // namespace host::tween
