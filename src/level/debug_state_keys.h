// DebugStateKeys: a development aid that jumps to the win (F6) or lose (F7) state during play,
// so next-level and try-again can be tried before the win and lose rules decide. Off unless
// the program enables it (--debug-keys).
#pragma once

#include "host/core/component.h"

namespace Orvane {

class DebugStateKeys : public host::Component {
    HOST_COMPONENT(DebugStateKeys)

    void update() override;

    // Set once at start-up by the program.
    static inline bool enabled = false;

private:
    // Keys held last frame: a key acts once when it goes down.
    bool winHeld_ = false;
    bool loseHeld_ = false;
};

}  // namespace Orvane
