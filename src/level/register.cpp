#include "level/register.h"

#include "framework/game_system.h"
#include "level/debug_state_keys.h"
#include "level/level_loading_system.h"
#include "level/mobs_showing_screen.h"
#include "level/navigation_surface_loading_system.h"
#include "level/next_level_button.h"
#include "level/next_level_system.h"
#include "level/scared_mobs_showing_system.h"
#include "level/screen_animated_appearing.h"
#include "level/show_timer_system.h"
#include "level/tap_to_start_system.h"
#include "level/try_again_button.h"
#include "level/try_again_system.h"
#include "level/virtual_camera_loading_system.h"
#include "level/win_checking_system.h"

namespace Orvane::level {

void registerClasses(host::data::Registry& r) {
    r.addComponent<NextLevelButton>();
    r.addComponent<TryAgainButton>();
    r.addComponent<ScreenAnimatedAppearing>();
    r.addComponent<DebugStateKeys>();
    r.addComponent<MobsShowingScreen>();
    r.addComponent<LevelLoadingSystem, GameSystem>();
    r.addComponent<NavigationSurfaceLoadingSystem, GameSystem>();
    r.addComponent<VirtualCameraLoadingSystem, GameSystem>();
    r.addComponent<NextLevelSystem, GameSystem>();
    r.addComponent<TryAgainSystem, GameSystem>();
    r.addComponent<TapToStartSystem, GameSystem>();
    r.addComponent<WinCheckingSystem, GameSystem>();
    r.addComponent<ShowTimerSystem, GameSystem>();
    r.addComponent<ScaredMobsShowingSystem, GameSystem>();
}

}  // namespace Orvane::level
