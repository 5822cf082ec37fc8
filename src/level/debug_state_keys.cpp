#include "level/debug_state_keys.h"

#include "framework/bootstrap.h"
#include "host/core/engine.h"
#include "host/input/input.h"

namespace Orvane {

void DebugStateKeys::update() {
    const auto* keys = engine().services().find<DebugKeys>();
    const auto* input = engine().services().find<host::input::Input>();
    if (!keys || !keys->enabled || !input) return;
    const bool win = input->isHeld("F6");
    const bool lose = input->isHeld("F7");
    const bool winDown = win && !winHeld_;
    const bool loseDown = lose && !loseHeld_;
    winHeld_ = win;
    loseHeld_ = lose;
    if (Bootstrap::gameStates.empty() || Bootstrap::GetCurrentGamestate() != EGamestate::Game)
        return;
    if (winDown)
        Bootstrap::ChangeGameState(EGamestate::Win);
    else if (loseDown)
        Bootstrap::ChangeGameState(EGamestate::Lose);
}

}  // namespace Orvane
