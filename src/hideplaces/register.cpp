/*
 * Passes the three hide place systems to addSystem one by one, so a further system needs its own
 * line here.
 */
#include "hideplaces/register.h"

#include "framework/system_registration.h"
#include "hideplaces/hide_place_highlighting_system.h"
#include "hideplaces/hide_place_loading_system.h"
#include "hideplaces/hide_place_pointer_system.h"

namespace Orvane::hideplaces {

void registerClasses(host::data::Registry& r) {
    addSystem<HidePlaceLoadingSystem>(r);
    addSystem<HidePlacePointerSystem>(r);
    addSystem<HidePlaceHighlightingSystem>(r);
}

}  // namespace Orvane::hideplaces
