// Registers the animation classes (the Animator component and the AnimatorSetup asset, and
// the StateBehaviour base) with the class registry.
#pragma once

namespace host::data {
class Registry;
}

namespace host::anim {

void registerClasses(host::data::Registry& registry);

}  // namespace host::anim
