/*
 * Enters the systems of this directory and one animator behaviour into the caller's registry.
 * Nothing is created or initialised at this point; the calls only make the classes known. A class
 * left out of the list compiles as before but is not registered here.
 */
#include "player/register.h"

#include "framework/system_registration.h"
#include "host/anim/state_behaviour.h"
#include "player/hideable_loading_system.h"
#include "player/joystick_loading_system.h"
#include "player/monster_appear_system.h"
#include "player/player_animation_system.h"
#include "player/player_hide_system.h"
#include "player/player_loading_system.h"
#include "player/player_movement_system.h"
#include "player/player_scare_system.h"
#include "player/player_vision_changing_system.h"
#include "player/scare_animation_end.h"
#include "player/scare_screen_loading_system.h"
#include "player/slider_showing_system.h"
#include "player/tap_to_hide_button_loading.h"

namespace Orvane::player {

void registerClasses(host::data::Registry& r) {
    addSystem<PlayerLoadingSystem>(r);
    addSystem<PlayerAnimationLoadingSystem>(r);
    addSystem<JoystickLoadingSystem>(r);
    addSystem<PlayerMovementSystem>(r);
    addSystem<PlayerAnimationSystem>(r);
    addSystem<HideableLoadingSystem>(r);
    addSystem<TapToHideButtonLoading>(r);
    addSystem<PlayerHideSystem>(r);
    addSystem<MonsterAppearSystem>(r);
    addSystem<PlayerScareSystem>(r);
    addSystem<ScareScreenLoadingSystem>(r);
    addSystem<SliderShowingSystem>(r);
    addSystem<PlayerVisionChangingSystem>(r);
    // ScareAnimationEnd is a state behaviour, not a GameSystem, so it takes a different call and
    // is entered under kClassName; changing that constant changes its registered name.
    host::anim::registerBehaviour<ScareAnimationEnd>(r, ScareAnimationEnd::kClassName);
}

}  // namespace Orvane::player
