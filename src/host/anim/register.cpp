#include "host/anim/register.h"

#include "host/anim/animator.h"
#include "host/anim/animator_setup.h"
#include "host/anim/state_behaviour.h"
#include "host/data/registry.h"

namespace host::anim {

void registerClasses(host::data::Registry& registry) {
    // A set-up that names unknown states or parameters stops the load, not the play.
    registry.addShared<AnimatorSetup>("AnimatorSetup").validate = [](Shared& s) {
        static_cast<AnimatorSetup&>(s).graph();
    };
    registry.addShared<StateBehaviour>("StateBehaviour");
    registry.addComponent<Animator>();
}

}  // namespace host::anim
