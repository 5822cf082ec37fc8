/*
 * Switches the content off on enable, then lets update switch it on once _delay has passed.
 */
#include "level/delayed_appearing.h"

#include "host/core/engine.h"

namespace Orvane {

void DelayedAppearing::onEnable() {
    shownAt_ = engine().time().unscaledTime;
    waiting_ = true;
    if (_content) _content->setActive(false);
    // With a _delay of 0 the content is back before onEnable returns.
    update();
}

void DelayedAppearing::update() {
    if (!waiting_ || engine().time().unscaledTime - shownAt_ < _delay) return;
    waiting_ = false;
    if (_content) _content->setActive(true);
}

void DelayedAppearing::onDisable() {
    waiting_ = false;
    if (_content) _content->setActive(false);
}

}  // namespace Orvane
