// GameStateSetuper: the configuration of one game state, placed on an object whose direct
// active children carry the state's systems (one GameSystem per child, in child order).
#pragma once

#include <vector>

#include "framework/egamestate.h"
#include "host/core/component.h"
#include "host/data/registry.h"

namespace Orvane {

// Plain data read by GameStateInstaller::InstallGameStates: type, isRestarting and the screens
// shape the GameState, while allowedTransitions goes to the state machine beside it.
class GameStateSetuper : public host::Component {
    HOST_COMPONENT(GameStateSetuper)

    EGamestate Type() const { return type; }
    bool IsRestarting() const { return isRestarting; }
    bool UseAdditionalScreens() const { return useAdditionalScreens; }
    bool UseAdditionalStates() const { return useAdditionalStates; }
    const std::vector<EGamestate>& AllowedTransitions() const { return allowedTransitions; }
    const std::vector<EGamestate>& AdditionalStatesInTheBegining() const {
        return additionalStatesInTheBegining;
    }
    const std::vector<EGamestate>& AdditionalStatesInTheEnd() const {
        return additionalStatesInTheEnd;
    }
    const std::vector<EGamestate>& AdditionalScreens() const { return additionalScreens; }

    // The strings are the registered field names and stand apart from the member names, so
    // renaming a member does not change the name it is registered under.
    static void reflect(host::data::ClassBuilder<GameStateSetuper>& b) {
        b.field("type", &GameStateSetuper::type);
        b.field("isRestarting", &GameStateSetuper::isRestarting);
        b.field("useAdditionalScreens", &GameStateSetuper::useAdditionalScreens);
        b.field("useAdditionalStates", &GameStateSetuper::useAdditionalStates);
        b.field("allowedTransitions", &GameStateSetuper::allowedTransitions);
        b.field("additionalStatesInTheBegining", &GameStateSetuper::additionalStatesInTheBegining);
        b.field("additionalStatesInTheEnd", &GameStateSetuper::additionalStatesInTheEnd);
        b.field("additionalScreens", &GameStateSetuper::additionalScreens);
    }

    EGamestate type = EGamestate::Loading;
    bool isRestarting = false;
    // While false, the installer passes an empty screen list, whatever additionalScreens contains.
    bool useAdditionalScreens = false;
    // While false, the installer skips the linking pass for this state and ignores both additional
    // state lists.
    bool useAdditionalStates = false;
    std::vector<EGamestate> allowedTransitions;
    // Placed before the state itself in its combined list, in the order given here; the other list
    // follows after it.
    std::vector<EGamestate> additionalStatesInTheBegining;
    std::vector<EGamestate> additionalStatesInTheEnd;
    std::vector<EGamestate> additionalScreens;
};

}  // namespace Orvane
