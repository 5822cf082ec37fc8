// HideableComponent: what lets the monster hide inside furniture. The hiding flags are read
// and written by the hiding rules; the movement only needs to find it next to the monster.
#pragma once

#include "host/core/component.h"
#include "host/data/registry.h"

namespace Orvane {

class HideableComponent : public host::Component {
    HOST_COMPONENT(HideableComponent)

    // Reach of a scare, scene units, measured from the hide place; level data.
    float ScareRadius = 0;
    // Inside a hide place (also while waiting to come out).
    bool IsHiding = false;
    // Request to come out, served in the next frame.
    bool IsAppearing = false;

    static void reflect(host::data::ClassBuilder<HideableComponent>& b) {
        b.field("ScareRadius", &HideableComponent::ScareRadius)
            .field("IsHiding", &HideableComponent::IsHiding)
            .field("IsAppearing", &HideableComponent::IsAppearing);
    }
};

}  // namespace Orvane
