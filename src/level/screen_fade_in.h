// ScreenFadeIn: a full-screen veil that starts opaque when the scene starts and fades away,
// so a level change reads as a quick fade instead of a cut. It never takes pointer input.
#pragma once

#include "host/core/component.h"
#include "host/data/registry.h"
#include "host/ui/image.h"

namespace Orvane {

class ScreenFadeIn : public host::Component {
    HOST_COMPONENT(ScreenFadeIn)

    // Needs an Image beside it; throws naming the object otherwise.
    void start() override;

    static void reflect(host::data::ClassBuilder<ScreenFadeIn>& b) {
        b.needs<host::ui::Image>().field("_duration", &ScreenFadeIn::_duration);
    }

    float _duration = 0.35f;  // seconds of unscaled time
};

}  // namespace Orvane
