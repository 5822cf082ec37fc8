/*
 * Turns a state key into text through a switch with no default label, so an unnamed value such as
 * 7 falls out of it and becomes "7".
 */
#include "framework/egamestate.h"

namespace Orvane {

std::string toString(EGamestate state) {
    switch (state) {
        case EGamestate::Loading:
            return "Loading";
        case EGamestate::TapToStart:
            return "TapToStart";
        case EGamestate::Game:
            return "Game";
        case EGamestate::Win:
            return "Win";
        case EGamestate::Tutorial:
            return "Tutorial";
        case EGamestate::Lose:
            return "Lose";
    }
    return std::to_string(static_cast<std::int32_t>(state));
}

}  // namespace Orvane
