/*
 * Shows a wreck's debris for a set time on the level clock, then switches it off together with its
 * parent.
 */
#include "hideplaces/garbage_component.h"

#include "host/core/engine.h"
#include "host/core/game_object.h"

namespace Orvane {

void GarbageComponent::InitializeValues() {
    gameObject().setActive(false);
}

void GarbageComponent::AppearGarbage() {
    gameObject().setActive(true);
    _appearStartTime = static_cast<float>(engine().time().levelTime);
}

void GarbageComponent::update() {
    const float shownFor = static_cast<float>(engine().time().levelTime) - _appearStartTime;
    // Shown at 12 s with a duration of 3, the debris stays until the clock reaches 15; a duration
    // of 0 ends it at the next update.
    if (shownFor < _existDuration) return;
    // The wrecked piece goes with its debris.
    if (host::GameObject* parent = gameObject().parentObject()) parent->setActive(false);
    gameObject().setActive(false);
}

}  // namespace Orvane
