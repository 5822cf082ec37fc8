#include "components/register.h"

#include "components/hideable_component.h"
#include "components/player_anim_component.h"
#include "components/player_component.h"
#include "components/vision_draw_component.h"

namespace Orvane::components {

void registerClasses(host::data::Registry& r) {
    r.addComponent<HideableComponent>();
    r.addComponent<PlayerAnimComponent>();
    r.addComponent<PlayerComponent>();
    r.addComponent<VisionDrawComponent>();
}

}  // namespace Orvane::components
