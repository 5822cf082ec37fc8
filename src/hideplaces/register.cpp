/*
 * Enters five component types and four systems in the given registry, through one helper for
 * components and another for systems. A new class of this folder needs its own line here to be
 * registered with them.
 */
#include "hideplaces/register.h"

#include "framework/system_registration.h"
#include "hideplaces/garbage_component.h"
#include "hideplaces/hide_place_component.h"
#include "hideplaces/hide_place_highlighting_system.h"
#include "hideplaces/hide_place_loading_system.h"
#include "hideplaces/hide_place_pointer_component.h"
#include "hideplaces/hide_place_pointer_system.h"
#include "hideplaces/hide_place_pointers_off_system.h"
#include "hideplaces/scare_spawn_component.h"

namespace Orvane::hideplaces {

void registerClasses(host::data::Registry& r) {
    addComponent<HidePlaceComponent>(r);
    addComponent<GarbageComponent>(r);
    addComponent<ScareSpawnComponent>(r);
    addComponent<HidePlacePointerComponent>(r);
    // Parts are components in their own right, referenced from _pointerPartList, so they need an
    // entry beside the pointer's.
    addComponent<HidePlacePointerPartComponent>(r);
    addSystem<HidePlaceLoadingSystem>(r);
    addSystem<HidePlacePointerSystem>(r);
    addSystem<HidePlacePointersOffSystem>(r);
    addSystem<HidePlaceHighlightingSystem>(r);
}

}  // namespace Orvane::hideplaces
