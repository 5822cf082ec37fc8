#include "level/register.h"

#include "framework/system_registration.h"
#include "level/debug_state_keys.h"
#include "level/level_loading_system.h"
#include "level/navigation_surface_loading_system.h"
#include "level/next_level_button.h"
#include "level/next_level_system.h"
#include "level/screen_animated_appearing.h"
#include "level/tap_to_start_system.h"
#include "level/try_again_button.h"
#include "level/try_again_system.h"
#include "level/virtual_camera_loading_system.h"

namespace Orvane::level {

void registerClasses(host::data::Registry& r) {
    r.addComponent<NextLevelButton>();
    r.addComponent<TryAgainButton>();
    r.addComponent<ScreenAnimatedAppearing>();
    r.addComponent<DebugStateKeys>();
    addSystem<LevelLoadingSystem>(r);
    addSystem<NavigationSurfaceLoadingSystem>(r);
    addSystem<VirtualCameraLoadingSystem>(r);
    addSystem<NextLevelSystem>(r);
    addSystem<TryAgainSystem>(r);
    addSystem<TapToStartSystem>(r);
}

}  // namespace Orvane::level
