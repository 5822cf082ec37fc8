/*
 * Makes the player's components, systems and one animator state behaviour known to the registry,
 * so this is the place to add a new class of these kinds. It also attaches two checks on level
 * data, for references whose target must carry a particular component. The checks report through
 * ComponentCheck instead of throwing, and they pass over unset references.
 */
#include "player/register.h"

#include "framework/system_registration.h"
#include "host/anim/state_behaviour.h"
#include "host/data/component_check.h"
#include "host/ui/joystick.h"
#include "host/ui/slider.h"
#include "player/calm_hide_system.h"
#include "player/footstep_sounds.h"
#include "player/hideable_component.h"
#include "player/hideable_loading_system.h"
#include "player/hiding_view_system.h"
#include "player/joystick_loading_system.h"
#include "player/level_slider.h"
#include "player/monster_appear_system.h"
#include "player/people_pointer_system.h"
#include "player/player_anim_component.h"
#include "player/player_animation_system.h"
#include "player/player_component.h"
#include "player/player_hide_system.h"
#include "player/player_loading_system.h"
#include "player/player_movement_system.h"
#include "player/player_scare_system.h"
#include "player/player_vision_changing_system.h"
#include "player/scare_anim_component.h"
#include "player/scare_animation_end.h"
#include "player/scare_feedback.h"
#include "player/scare_screen.h"
#include "player/scare_screen_loading_system.h"
#include "player/scare_slider.h"
#include "player/slider_showing_system.h"
#include "player/tap_to_hide_button.h"
#include "player/tap_to_hide_button_loading.h"

namespace Orvane::player {

namespace {

// What a reference must lead to, which the class of its field alone cannot say.
void checkSliderTrack(const ScareSlider& slider, host::data::ComponentCheck& check) {
    // The slider is looked for on the very object that _sliderRT leads to, not on its children. An
    // object of the right field type but without a Slider would otherwise fit the field unnoticed.
    if (slider._sliderRT && !slider._sliderRT->gameObject().getComponent<host::ui::Slider>())
        check.error("ScareSlider._sliderRT",
                    slider._sliderRT->gameObject().path() + " has no Slider");
}

void checkJoystickTemplate(const PlayerMovementSystem& system, host::data::ComponentCheck& check) {
    // An unset template is passed over here because the field is already marked required in
    // PlayerMovementSystem::reflect.
    const host::GameObject* joystick = system.JoystickTemplate.get();
    // This is the same search that ReloadJoystick makes on a fresh copy, so a template without a
    // joystick is reported here instead of first showing as a throw during play. Keep the two
    // searches alike if either changes.
    if (joystick && !joystick->getComponentInChildren<host::ui::Joystick>(true))
        check.error("PlayerMovementSystem.JoystickTemplate",
                    joystick->path() + " holds no Joystick");
}

}  // namespace

void registerClasses(host::data::Registry& r) {
    addComponent<HideableComponent>(r);
    addComponent<PlayerAnimComponent>(r);
    addComponent<PlayerComponent>(r);
    addComponent<ScareAnimComponent>(r);
    addComponent<ScareScreen>(r);
    addComponent<ScareSlider>(r);
    addComponent<TapToHideButton>(r);
    addComponent<FootstepSounds>(r);
    addComponent<LevelSlider>(r);
    addComponent<ScareFeedback>(r);
    addSystem<PlayerLoadingSystem>(r);
    addSystem<PlayerAnimationLoadingSystem>(r);
    addSystem<JoystickLoadingSystem>(r);
    addSystem<PlayerMovementSystem>(r);
    addSystem<PlayerAnimationSystem>(r);
    addSystem<HideableLoadingSystem>(r);
    addSystem<TapToHideButtonLoading>(r);
    addSystem<PlayerHideSystem>(r);
    addSystem<CalmHideSystem>(r);
    addSystem<HidingViewSystem>(r);
    addSystem<MonsterAppearSystem>(r);
    addSystem<PlayerScareSystem>(r);
    addSystem<ScareScreenLoadingSystem>(r);
    addSystem<SliderShowingSystem>(r);
    addSystem<PeoplePointerSystem>(r);
    addSystem<PlayerVisionChangingSystem>(r);
    // Each check is tied to the class whose fields it reads, both of them added above.
    r.addCheck<ScareSlider>(checkSliderTrack);
    r.addCheck<PlayerMovementSystem>(checkJoystickTemplate);
    // A state behaviour is neither a component nor a system, so it has its own call, and it is
    // registered under the name the class itself supplies.
    host::anim::registerBehaviour<ScareAnimationEnd>(r, ScareAnimationEnd::kClassName);
}

}  // namespace Orvane::player
