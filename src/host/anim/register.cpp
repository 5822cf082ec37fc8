#include "host/anim/register.h"

#include "host/anim/animator.h"
#include "host/anim/animator_setup.h"
#include "host/anim/state_behaviour.h"
#include "host/data/registry.h"

namespace host::anim {

void registerClasses(host::data::Registry& registry) {
    registry.addShared<AnimatorSetup>("AnimatorSetup");
    registry.addShared<StateBehaviour>("StateBehaviour");
    registry.addComponent<Animator>();
}

}  // namespace host::anim
