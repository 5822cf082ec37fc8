// GarbageComponent: the debris of a wrecked hide place. Shown on the wreck, it hides its
// parent and then itself after _existDuration seconds of level clock.
#pragma once

#include "host/core/component.h"
#include "host/data/registry.h"

namespace Orvane {

class GarbageComponent : public host::Component {
    HOST_COMPONENT(GarbageComponent)

    void InitializeValues();  // hides its own object
    void AppearGarbage();     // shows it and notes the time
    void update() override;

    static void reflect(host::data::ClassBuilder<GarbageComponent>& b) {
        b.field("_existDuration", &GarbageComponent::_existDuration)
            .field("_appearStartTime", &GarbageComponent::_appearStartTime);
    }

    float _existDuration = 0;    // level data, seconds
    float _appearStartTime = 0;  // level clock
};

}  // namespace Orvane
