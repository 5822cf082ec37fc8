// DelayedAppearing: holds a screen's content back for a moment each time the screen is shown,
// so what happens in the room just then (the last person fainting as the level is won) is
// seen before the panel covers it. Placed on the screen's panel; the content is its child.
#pragma once

#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/data/registry.h"

namespace Orvane {

class DelayedAppearing : public host::Component {
    HOST_COMPONENT(DelayedAppearing)

    void onEnable() override;   // the content waits
    void update() override;     // and comes once the delay is over
    void onDisable() override;  // a closed screen starts over when shown again

    static void reflect(host::data::ClassBuilder<DelayedAppearing>& b) {
        b.field("_content", &DelayedAppearing::_content).field("_delay", &DelayedAppearing::_delay);
    }

    host::Ref<host::GameObject> _content;  // level data
    float _delay = 0;                      // level data, seconds of unscaled time

private:
    double shownAt_ = 0;
    bool waiting_ = false;
};

}  // namespace Orvane
