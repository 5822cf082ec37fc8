// DebugStateKeys: a development aid that jumps to the win (F6) or lose (F7) state during play,
// so next-level and try-again can be tried before the win and lose rules decide. Off unless
// the program provides the DebugKeys service switched on (--debug-keys).
#pragma once

#include "host/core/component.h"

namespace Orvane {

// The development switch, an engine service.
struct DebugKeys {
    bool enabled = false;
};

class DebugStateKeys : public host::Component {
    HOST_COMPONENT(DebugStateKeys)

    void start() override;
    void update() override;

private:
    // Presses seen so far: a key acts once per press, however quick the tap.
    unsigned winPresses_ = 0;
    unsigned losePresses_ = 0;
};

}  // namespace Orvane
