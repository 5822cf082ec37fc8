// Event: the framework's events (subscribe, unsubscribe, raised only when someone listens),
// on the engine's event list, so a handler whose owner is destroyed is never called.
#pragma once

#include "host/core/event.h"

namespace Orvane {

template <class... Args>
class Event : public host::Event<Args...> {
public:
    bool hasSubscribers() const { return this->hasListeners(); }
};

}  // namespace Orvane
