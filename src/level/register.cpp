/*
 * Enters the level classes into the registry that the caller passes in, in one function. Plain
 * components go through addComponent and game systems through addSystem, and one rule check is
 * attached to LevelComponent. A new class in this folder needs both its header above and a line in
 * the function below.
 */
#include "level/register.h"

#include "framework/system_registration.h"
#include "level/debug_state_keys.h"
#include "level/delayed_appearing.h"
#include "level/end_screen_showing_system.h"
#include "level/fit_on_screen.h"
#include "level/level_end_texts.h"
#include "level/level_loading_system.h"
#include "level/level_map_system.h"
#include "level/level_map_tile.h"
#include "level/level_number_showing_system.h"
#include "level/level_rules_check.h"
#include "level/level_star_rule.h"
#include "level/lose_check_system.h"
#include "level/mobs_showing_screen.h"
#include "level/navigation_surface_loading_system.h"
#include "level/next_level_button.h"
#include "level/next_level_system.h"
#include "level/pulsing_scale.h"
#include "level/scared_mobs_showing_system.h"
#include "level/screen_animated_appearing.h"
#include "level/screen_fade_in.h"
#include "level/show_timer_system.h"
#include "level/stars_earning_system.h"
#include "level/tap_to_start_system.h"
#include "level/try_again_button.h"
#include "level/try_again_system.h"
#include "level/virtual_camera_loading_system.h"
#include "level/win_checking_system.h"

namespace Orvane::level {

void registerClasses(host::data::Registry& r) {
    addComponent<NextLevelButton>(r);
    addComponent<TryAgainButton>(r);
    addComponent<ScreenAnimatedAppearing>(r);
    addComponent<DebugStateKeys>(r);
    addComponent<MobsShowingScreen>(r);
    addComponent<LevelEndTexts>(r);
    addComponent<LevelStarRule>(r);
    addComponent<LevelMapTile>(r);
    addComponent<FitOnScreen>(r);
    addComponent<PulsingScale>(r);
    addComponent<ScreenFadeIn>(r);
    addComponent<DelayedAppearing>(r);
    // Ties checkLevelRules to LevelComponent, a class that is not itself registered in this
    // function. Its parameters, the component and a ComponentCheck, have to stay in step with what
    // addCheck accepts.
    r.addCheck<LevelComponent>(checkLevelRules);
    addSystem<LevelLoadingSystem>(r);
    addSystem<NavigationSurfaceLoadingSystem>(r);
    addSystem<VirtualCameraLoadingSystem>(r);
    addSystem<NextLevelSystem>(r);
    addSystem<TryAgainSystem>(r);
    addSystem<TapToStartSystem>(r);
    addSystem<WinCheckingSystem>(r);
    addSystem<LoseCheckSystem>(r);
    addSystem<ShowTimerSystem>(r);
    addSystem<ScaredMobsShowingSystem>(r);
    addSystem<LevelNumberShowingSystem>(r);
    addSystem<EndScreenShowingSystem>(r);
    // The win and lose screens name EndScreenShowingSystem as a second class, and both come after
    // that class has been registered in its own right. Keep the three lines in this order when
    // adding another end screen.
    addSystem<WinScreenShowingSystem, EndScreenShowingSystem>(r);
    addSystem<LoseScreenShowingSystem, EndScreenShowingSystem>(r);
    addSystem<StarsEarningSystem>(r);
    addSystem<LevelMapSystem>(r);
}

}  // namespace Orvane::level
