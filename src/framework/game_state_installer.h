// GameStateInstaller: builds the game states from the scene's configuration objects, registers
// them with their allowed transitions in a state machine and publishes them to Bootstrap
// (start step, priority 10). On the game start it enters the initial state and walks the
// start-up order; afterwards it carries out every change requested through Bootstrap.
// A configuration error throws and ends the start step before anything is published.
#pragma once

#include <memory>
#include <vector>

#include "framework/egamestate.h"
#include "framework/fsm_processor.h"
#include "framework/game_state.h"
#include "framework/game_state_setuper.h"
#include "host/core/component.h"
#include "host/data/registry.h"

namespace Orvane {

class GameStateInstaller : public host::Component {
    HOST_COMPONENT(GameStateInstaller)

    using Machine = FSMProcessor<EGamestate, std::shared_ptr<GameState>>;

    GameStateInstaller() { setExecutionPriority(10); }

    void start() override { InstallGameStates(); }
    void onDestroy() override;

    void InstallGameStates();
    void ActivateStates();
    void ChangeGameState(EGamestate type);

    static void reflect(host::data::ClassBuilder<GameStateInstaller>& b);

    bool useArray = false;
    bool getFromScene = false;
    std::vector<EGamestate> gameStatesOrder;
    EGamestate firstGameState = EGamestate::Loading;
    std::vector<host::Ref<GameStateSetuper>> gameStateSetupers;
    std::unique_ptr<Machine> fsm;  // built at start
    std::vector<EGamestate> statesOrder;

private:
    int startSubscription_ = 0;
    int changeSubscription_ = 0;
};

}  // namespace Orvane
