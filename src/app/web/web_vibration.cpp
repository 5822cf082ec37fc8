/*
 * Turns haptic requests into a list of millisecond times for the browser. A request's type is
 * mapped to a rumble kind, whose pulses are flattened into alternating on and off entries and
 * copied out of the program's memory into a JavaScript array. Browsers without navigator.vibrate
 * ignore the call.
 */
#include "app/web/web_vibration.h"

#include <emscripten.h>

#include <vector>

#include "app/frontend/rumble_patterns.h"

namespace app::web {

namespace {

// clang-format off
EM_JS(void, vibrateFor, (const int* ms, int count), {
    if (!navigator.vibrate) return;
    const pattern = [];
    for (let i = 0; i < count; ++i) pattern.push(HEAP32[(ms >> 2) + i]);
    try { navigator.vibrate(pattern); } catch (e) { /* not allowed before a touch */ }
});
// clang-format on

frontend::RumbleKind kindOf(host::haptics::HapticType type) {
    using H = host::haptics::HapticType;
    using R = frontend::RumbleKind;
    switch (type) {
        case H::Success:
            return R::Success;
        case H::Failure:
            return R::Failure;
        case H::RigidImpact:
            return R::RigidImpact;
        case H::HeavyImpact:
            break;
    }
    // Outside the switch, so HeavyImpact and a value outside the enum both end here.
    return R::HeavyImpact;
}

}  // namespace

void VibrationBackend::play(host::haptics::HapticType type) {
    if (strength_ <= 0) return;
    std::vector<int> ms;
    for (const frontend::RumblePulse& p : frontend::rumblePattern(kindOf(type))) {
        // Adding 0.5 before the cast rounds to the nearest millisecond: 0.0256 s gives 26.1,
        // stored as 26.
        ms.push_back(int(p.seconds * 1000 + 0.5f));
        ms.push_back(int(p.gap * 1000 + 0.5f));
    }
    while (!ms.empty() && ms.back() == 0) ms.pop_back();
    vibrateFor(ms.data(), int(ms.size()));
}

// A phone's plain buzz: the heavy pattern, as the desktop's gamepad plays it.
void VibrationBackend::vibrate() {
    play(host::haptics::HapticType::HeavyImpact);
}

void VibrationBackend::stopAll() {
    // A lone zero cancels a running vibration, and it is sent whatever the strength.
    const int none = 0;
    vibrateFor(&none, 1);
}

}  // namespace app::web
