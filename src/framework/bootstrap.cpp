/*
 * Holds the game's static state and events, and drives the current state from the scene's
 * component callbacks. Awake prepares the events, start fills itemsToInject and raises the two
 * start events, and then each update runs the current state. State changes, saves and quitting go
 * out as events, so the work is done by their subscribers.
 */
#include "framework/bootstrap.h"

#include "framework/game_config.h"
#include "framework/game_data.h"
#include "framework/pooling/pooling_system.h"
#include "host/core/engine.h"
#include "host/core/log.h"

namespace Orvane {

EGamestate Bootstrap::lastState = EGamestate::Loading;
std::shared_ptr<GameState> Bootstrap::currentState;
std::vector<std::shared_ptr<GameState>> Bootstrap::gameStates;
std::unordered_map<std::type_index, GameSystem*> Bootstrap::systems;
std::vector<std::shared_ptr<host::Shared>> Bootstrap::itemsToInject;
Event<> Bootstrap::OnSaveEvent;
Event<> Bootstrap::OnQuitEvent;
Event<> Bootstrap::OnGameStartEvent;
Event<> Bootstrap::OnGamePreStartEvent;
Event<EGamestate> Bootstrap::OnStateChangedEvent;
host::Engine* Bootstrap::engine_ = nullptr;

void Bootstrap::awake() {
    engine_ = &engine();
    Pooling::PoolingSystem::attach(engine());
    // The events are static and outlive the scene, so handlers left from the previous one are
    // dropped before new ones subscribe. Subscribing before this point would be lost.
    OnSaveEvent.clear();
    OnQuitEvent.clear();
    OnGameStartEvent.clear();
    OnGamePreStartEvent.clear();
    OnStateChangedEvent.clear();
    itemsToInject.clear();
}

void Bootstrap::start() {
    // Both items must be in the list before the pre-start event, whose handlers may read it.
    itemsToInject.push_back(config);
    itemsToInject.push_back(std::make_shared<GameData>());
    // A level that cannot start would leave the game in Loading for good: say why and quit.
    try {
        OnGamePreStartEvent.raise();
        OnGameStartEvent.raise();
    } catch (const std::exception& e) {
        host::log::error("The level cannot start: {}; quitting", e.what());
        // A non-zero quit code marks the run as failed; the web runner's finish turns it into exit
        // code 3.
        engine().requestQuit(3);
    }
}

void Bootstrap::update() {
    // The state current when the pass starts is walked to its end, even if a system changes
    // the state meanwhile.
    if (std::shared_ptr<GameState> s = currentState) s->RunUpdate();
}

void Bootstrap::fixedUpdate() {
    if (std::shared_ptr<GameState> s = currentState) s->RunFixedUpdate();
}

void Bootstrap::onDestroy() {
    // Cleared only if it still points to this component's engine, so another engine's pointer
    // survives.
    if (engine_ == &engine()) engine_ = nullptr;
}

void Bootstrap::ChangeGameState(EGamestate type) {
    // Set before the event so that handlers can read the state being left. currentState is not
    // assigned here; that is up to a subscriber.
    if (currentState) lastState = currentState->Type;
    OnStateChangedEvent.raise(type);
}

void Bootstrap::GameRestart(int sceneIndex) {
    // States are deactivated before the save, so whatever they change on the way out is in place
    // when the save handlers run.
    for (std::size_t i = 0; i < gameStates.size(); ++i) gameStates[i]->Deactivate(true);
    SaveGame();
    Pooling::PoolingSystem::Clear();
    if (!engine_) throw std::logic_error("restart requested with no Bootstrap in the scene");
    engine_->trace().emit("restart", {{"scene", sceneIndex}});
    engine_->loadScene(sceneIndex);
}

void Bootstrap::SaveGame() {
    OnSaveEvent.raise();
}

void Bootstrap::GameQuit() {
    OnQuitEvent.raise();
    SaveGame();
}

EGamestate Bootstrap::GetCurrentGamestate() {
    if (!currentState) throw std::logic_error("no game state is current");
    return currentState->Type;
}

void Bootstrap::Reset() {
    // Unlike awake, this also drops the states, the systems and the engine pointer.
    lastState = EGamestate::Loading;
    currentState.reset();
    gameStates.clear();
    systems.clear();
    itemsToInject.clear();
    OnSaveEvent.clear();
    OnQuitEvent.clear();
    OnGameStartEvent.clear();
    OnGamePreStartEvent.clear();
    OnStateChangedEvent.clear();
    engine_ = nullptr;
}

void Bootstrap::reflect(host::data::ClassBuilder<Bootstrap>& b) {
    b.field("config", &Bootstrap::config).required();
}

}  // namespace Orvane
