#include "components/register.h"

#include "components/hideable_component.h"
#include "components/mob_emotion_component.h"
#include "components/peaceful_mob_anim_component.h"
#include "components/player_anim_component.h"
#include "components/player_component.h"
#include "components/random_movement_component.h"
#include "components/random_movement_destination_component.h"
#include "components/vision_draw_component.h"

namespace Orvane::components {

void registerClasses(host::data::Registry& r) {
    r.addComponent<HideableComponent>();
    r.addComponent<PlayerAnimComponent>();
    r.addComponent<PlayerComponent>();
    r.addComponent<VisionDrawComponent>();
    r.addComponent<RandomMovementComponent>();
    r.addComponent<RandomMovementDestinationComponent>();
    r.addComponent<RouteDestinationComponent>();
    r.addComponent<PeacefulMobAnimComponent>();
    r.addComponent<MobEmotionComponent>();
}

}  // namespace Orvane::components
