/*
 * Fills the registry it is given with the gameplay components, one type at a time, and keeps no
 * state of its own.
 */
#include "components/register.h"

#include "components/footstep_sounds.h"
#include "components/garbage_component.h"
#include "components/hide_place_component.h"
#include "components/hide_place_pointer_component.h"
#include "components/hideable_component.h"
#include "components/mob_emotion_component.h"
#include "components/peaceful_mob_anim_component.h"
#include "components/peaceful_mob_component.h"
#include "components/player_anim_component.h"
#include "components/player_component.h"
#include "components/random_movement_component.h"
#include "components/random_movement_destination_component.h"
#include "components/scare_anim_component.h"
#include "components/scare_screen.h"
#include "components/scare_slider.h"
#include "components/scare_spawn_component.h"
#include "components/tap_to_hide_button.h"
#include "components/visability_component.h"
#include "components/vision_draw_component.h"

namespace Orvane::components {

// A new component needs its header included above and a line of its own here, since each type is
// named as a template argument and nothing is discovered by itself.
void registerClasses(host::data::Registry& r) {
    r.addComponent<HideableComponent>();
    r.addComponent<PlayerAnimComponent>();
    r.addComponent<PlayerComponent>();
    r.addComponent<VisionDrawComponent>();
    r.addComponent<RandomMovementComponent>();
    r.addComponent<RandomMovementDestinationComponent>();
    // Shares its header with RandomMovementDestinationComponent and has an empty reflect, so it is
    // registered without describing any fields.
    r.addComponent<RouteDestinationComponent>();
    r.addComponent<PeacefulMobAnimComponent>();
    r.addComponent<MobEmotionComponent>();
    r.addComponent<HidePlaceComponent>();
    r.addComponent<GarbageComponent>();
    r.addComponent<ScareSpawnComponent>();
    r.addComponent<ScareAnimComponent>();
    r.addComponent<HidePlacePointerComponent>();
    // No include above carries this type's name; its declaration comes in through one of the other
    // headers, so removing an include that looks unused can break this line.
    r.addComponent<HidePlacePointerPartComponent>();
    r.addComponent<ScareScreen>();
    r.addComponent<ScareSlider>();
    r.addComponent<TapToHideButton>();
    r.addComponent<VisabilityComponent>();
    r.addComponent<PeacefulMobComponent>();
    r.addComponent<FootstepSounds>();
}

}  // namespace Orvane::components
