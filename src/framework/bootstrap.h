// Bootstrap: the entry component of the game scene. Its start step (priority 500, after every
// installer) lets the injection installer fill the systems and then starts the states; each
// frame and physics step it runs the current state's systems. Its static operations are how
// gameplay code changes state, restarts and saves. The statics outlive a scene reload.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/egamestate.h"
#include "framework/event.h"
#include "framework/game_state.h"
#include "framework/game_system.h"
#include "host/core/component.h"
#include "host/core/shared.h"
#include "host/data/registry.h"

namespace host {
class Engine;
}

namespace Orvane {

class GameConfig;

class Bootstrap : public host::Component {
    HOST_COMPONENT(Bootstrap)

    Bootstrap() { setExecutionPriority(500); }

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onDestroy() override;

    // Records the current state's type in lastState, then raises OnStateChangedEvent.
    static void ChangeGameState(EGamestate type);
    // Disposes every state, saves, clears the pools and reloads sceneIndex next frame.
    static void GameRestart(int sceneIndex);
    static void SaveGame();
    // The program is ending: raises OnQuitEvent, whose handlers may still change the records
    // (a won level's next index), then saves.
    static void GameQuit();
    // The system registered under exactly class T; throws std::out_of_range otherwise.
    template <class T>
    static T& GetSystem() {
        auto it = systems.find(std::type_index(typeid(T)));
        if (it == systems.end() || !it->second)
            throw std::out_of_range(std::string("no system of class ") + host::classNameOf<T>());
        return static_cast<T&>(*it->second);
    }
    // Throws std::logic_error when no state has been installed.
    static EGamestate GetCurrentGamestate();
    static EGamestate GetLastGamestate() { return lastState; }
    // The engine of the running scene (set when a Bootstrap is created), or null.
    static host::Engine* engineOrNull() { return engine_; }

    static void reflect(host::data::ClassBuilder<Bootstrap>& b);
    // Forgets every static below (a new run in the same process, or a test).
    static void Reset();

    std::shared_ptr<GameConfig> config;

    static EGamestate lastState;
    static std::shared_ptr<GameState> currentState;
    static std::vector<std::shared_ptr<GameState>> gameStates;
    static std::unordered_map<std::type_index, GameSystem*> systems;
    static std::vector<std::shared_ptr<host::Shared>> itemsToInject;
    static Event<> OnSaveEvent;
    static Event<> OnQuitEvent;
    static Event<> OnGameStartEvent;
    static Event<> OnGamePreStartEvent;
    static Event<EGamestate> OnStateChangedEvent;

private:
    static host::Engine* engine_;
};

}  // namespace Orvane
