#include "level/debug_state_keys.h"

#include "framework/bootstrap.h"
#include "host/core/engine.h"
#include "host/input/input.h"

namespace Orvane {

void DebugStateKeys::start() {
    // Presses from before this scene are not this scene's.
    if (const auto* input = engine().services().find<host::input::Input>()) {
        winPresses_ = input->pressCount("F6");
        losePresses_ = input->pressCount("F7");
    }
}

void DebugStateKeys::update() {
    const auto* keys = engine().services().find<DebugKeys>();
    const auto* input = engine().services().find<host::input::Input>();
    if (!keys || !keys->enabled || !input) return;
    const unsigned win = input->pressCount("F6");
    const unsigned lose = input->pressCount("F7");
    const bool winDown = win != winPresses_;
    const bool loseDown = lose != losePresses_;
    winPresses_ = win;
    losePresses_ = lose;
    if (Bootstrap::gameStates.empty() || !Bootstrap::currentState) return;
    // Wherever play runs: the play state, or a state that includes it (the tutorial).
    bool playing = false;
    for (const GameState* s : Bootstrap::currentState->StatesIncludingSubstates)
        playing = playing || s->Type == EGamestate::Game;
    if (!playing) return;
    if (winDown)
        Bootstrap::ChangeGameState(EGamestate::Win);
    else if (loseDown)
        Bootstrap::ChangeGameState(EGamestate::Lose);
}

}  // namespace Orvane
