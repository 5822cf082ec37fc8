/*
 * Turns the children of the configuration objects into states, loads them into one machine and
 * drives that machine from two Bootstrap events. InstallGameStates makes a first pass that gathers
 * systems and adds states, a second that links states to one another, then sets the initial state
 * and publishes the result. ActivateStates and ChangeGameState work on that same machine later, so
 * they need the installation to have finished. Bootstrap is left holding raw pointers to this
 * scene's systems, which is why onDestroy withdraws them.
 */
#include "framework/game_state_installer.h"

#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "framework/bootstrap.h"
#include "framework/game_system.h"
#include "framework/system_registration.h"
#include "host/core/engine.h"
#include "host/core/transform.h"

namespace Orvane {

void GameStateInstaller::InstallGameStates() {
    // Both forms put the initial state at index 0, which ActivateStates relies on when it starts
    // its walk at index 1.
    if (useArray)
        statesOrder = gameStatesOrder;
    else
        statesOrder = {firstGameState};
    fsm = std::make_unique<Machine>();
    fsm->useDeferredQueue(&engine().deferred());

    std::vector<GameStateSetuper*> setupers;
    if (getFromScene) {
        setupers = scene().findAll<GameStateSetuper>();
    } else {
        for (auto& s : gameStateSetupers)
            if (s) setupers.push_back(s.get());
    }

    // One map serves all setupers and is keyed by the dynamic class, so a system class may appear
    // once in the whole configuration, not once per state.
    std::unordered_map<std::type_index, GameSystem*> systemMap;
    for (GameStateSetuper* setuper : setupers) {
        std::vector<host::Component*> list;
        host::Transform& t = setuper->transform();
        // Only direct, active children count, and list keeps their order under the setuper.
        for (int i = 0; i < t.childCount(); ++i) {
            host::GameObject& child = t.child(i)->gameObject();
            if (!child.activeSelf()) continue;
            GameSystem* system = child.getComponent<GameSystem>();
            if (!system) continue;
            RequireSystemRegistration(*system, host::data::Registry::global());
            if (!systemMap.emplace(std::type_index(typeid(*system)), system).second)
                throw std::invalid_argument(
                    std::string("two systems of class ") + system->className() +
                    " under the state configuration (" + child.path() + ")");
            list.push_back(system);
        }
        std::vector<EGamestate> screens;
        if (setuper->UseAdditionalScreens()) screens = setuper->AdditionalScreens();
        auto state = std::make_shared<GameState>(setuper->Type(), setuper->IsRestarting(),
                                                 std::move(screens), list, &engine().deferred());
        fsm->AddState(setuper->Type(), std::move(state), setuper->AllowedTransitions());
    }

    // Linking needs its own pass: a state may name one that a later setuper adds, so all of them
    // must be in the machine first.
    for (GameStateSetuper* setuper : setupers) {
        if (!setuper->UseAdditionalStates()) continue;
        const auto& state = fsm->GetState(setuper->Type());
        std::vector<std::shared_ptr<GameState>> begin, end;
        for (EGamestate k : setuper->AdditionalStatesInTheBegining())
            begin.push_back(fsm->GetState(k));
        for (EGamestate k : setuper->AdditionalStatesInTheEnd()) end.push_back(fsm->GetState(k));
        state->ContactStates(begin, end);
    }

    if (useArray) {
        if (gameStatesOrder.empty())
            throw std::out_of_range("GameStateInstaller on " + gameObject().path() +
                                    ": useArray is set but gameStatesOrder is empty");
        fsm->SetState(gameStatesOrder[0]);
    } else {
        fsm->SetState(firstGameState);
    }

    Bootstrap::gameStates = fsm->GetAllStates();
    Bootstrap::systems = std::move(systemMap);
    Bootstrap::currentState = fsm->State;

    // Both handlers capture this, so the ids are kept for onDestroy to unsubscribe with.
    startSubscription_ = Bootstrap::OnGameStartEvent.subscribe([this] { ActivateStates(); });
    changeSubscription_ =
        Bootstrap::OnStateChangedEvent.subscribe([this](EGamestate t) { ChangeGameState(t); });
}

// With an order of A, B, C, the installation has already set A, so it is only activated here; B
// and C then go through ChangeGameState. Without useArray the order has one entry and the loop
// does nothing.
void GameStateInstaller::ActivateStates() {
    fsm->State->Activate();
    for (std::size_t i = 1; i < statesOrder.size(); ++i) ChangeGameState(statesOrder[i]);
}

// The current state is deactivated before the machine is asked. Whatever state the machine holds
// afterwards is activated and published, whether or not the change was allowed; the answer itself
// only goes into the trace.
void GameStateInstaller::ChangeGameState(EGamestate type) {
    EGamestate from = fsm->currentStateKey;
    fsm->State->Deactivate(false);
    bool allowed = fsm->ChangeState(type);
    engine().trace().emit("state",
                          {{"from", toString(from)}, {"to", toString(type)}, {"allowed", allowed}});
    fsm->State->Activate();
    Bootstrap::currentState = fsm->State;
}

void GameStateInstaller::onDestroy() {
    Bootstrap::OnGameStartEvent.unsubscribe(startSubscription_);
    Bootstrap::OnStateChangedEvent.unsubscribe(changeSubscription_);
    if (!fsm) return;
    // The published states point at this scene's systems: forget them with the scene.
    for (auto& [key, state] : fsm->states)
        if (Bootstrap::currentState == state) {
            // Reached only when the published current state belongs to this machine, so what
            // another installer has published stays in place.
            Bootstrap::currentState.reset();
            Bootstrap::gameStates.clear();
            Bootstrap::systems.clear();
            break;
        }
}

void GameStateInstaller::reflect(host::data::ClassBuilder<GameStateInstaller>& b) {
    b.field("useArray", &GameStateInstaller::useArray);
    b.field("getFromScene", &GameStateInstaller::getFromScene);
    b.field("gameStatesOrder", &GameStateInstaller::gameStatesOrder);
    b.field("firstGameState", &GameStateInstaller::firstGameState);
    b.field("gameStateSetupers", &GameStateInstaller::gameStateSetupers);
}

}  // namespace Orvane
