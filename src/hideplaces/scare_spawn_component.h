// ScareSpawnComponent: a hide place's exit point; its pose is where the monster stands
// when it comes out.
#pragma once

#include "host/core/component.h"
#include "host/data/registry.h"

namespace Orvane {

class ScareSpawnComponent : public host::Component {
    HOST_COMPONENT(ScareSpawnComponent)

    static void reflect(host::data::ClassBuilder<ScareSpawnComponent>&) {}
};

}  // namespace Orvane
