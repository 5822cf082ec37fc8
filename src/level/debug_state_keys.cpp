#include "level/debug_state_keys.h"

#include "framework/bootstrap.h"
#include "host/core/engine.h"
#include "host/input/input.h"

namespace Orvane {

void DebugStateKeys::update() {
    const auto* input = engine().services().find<host::input::Input>();
    if (!enabled || !input) return;
    const bool win = input->isHeld("F6");
    const bool lose = input->isHeld("F7");
    const bool winDown = win && !winHeld_;
    const bool loseDown = lose && !loseHeld_;
    winHeld_ = win;
    loseHeld_ = lose;
    if (Bootstrap::gameStates.empty()) return;
    // Wherever play runs: the play state, and the tutorial state that includes it.
    const EGamestate state = Bootstrap::GetCurrentGamestate();
    if (state != EGamestate::Game && state != EGamestate::Tutorial) return;
    if (winDown)
        Bootstrap::ChangeGameState(EGamestate::Win);
    else if (loseDown)
        Bootstrap::ChangeGameState(EGamestate::Lose);
}

}  // namespace Orvane
