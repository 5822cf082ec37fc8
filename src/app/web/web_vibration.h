// The phone's vibration behind the haptics service: each pattern (rumble_patterns) as a
// navigator.vibrate() list of on and off times. A browser has one motor and no strength, so
// the pulses' levels are dropped, and a strength of zero turns it off. Does nothing where
// the browser cannot vibrate (desktop browsers, iOS).
#pragma once

#include "host/haptics/haptics.h"

namespace app::web {

class VibrationBackend final : public host::haptics::HapticsBackend {
public:
    void play(host::haptics::HapticType type) override;
    void vibrate() override;
    void stopAll() override;
    // 0..1: the player's rumble strength.
    void setStrength(float strength) { strength_ = strength; }

private:
    float strength_ = 1;
};

}  // namespace app::web
