// Small scenes for framework tests: states with probe systems that record their calls.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/bootstrap.h"
#include "framework/game_config.h"
#include "framework/game_data.h"
#include "framework/game_state_installer.h"
#include "framework/game_state_setuper.h"
#include "framework/injections_installer.h"
#include "framework/player_data.h"
#include "framework/player_data_installer.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/prefs/preferences.h"

namespace fwtest {

using Orvane::EGamestate;

// Every probe call, as "tag.step".
std::vector<std::string>& calls();

// A system with every role; distinct N give distinct classes (one system per class).
template <int N>
class Probe : public Orvane::GameSystem,
              public Orvane::IIniting,
              public Orvane::IUpdating,
              public Orvane::IFixedUpdating,
              public Orvane::IDisposing {
    HOST_COMPONENT(Probe)
    std::string tag = "P" + std::to_string(N);
    // Runs after the call is recorded; step is "init", "update", "fixed" or "dispose".
    std::function<void(const std::string& step)> hook;
    void OnInit() override { record("init"); }
    void OnUpdate() override { record("update"); }
    void OnFixedUpdate() override { record("fixed"); }
    void OnDispose() override { record("dispose"); }
    Orvane::PlayerData* playerRecord() const { return player.get(); }
    Orvane::GameConfig* configRecord() const { return config.get(); }
    Orvane::GameData* gameRecord() const { return game.get(); }

private:
    void record(const std::string& step) {
        calls().push_back(tag + "." + step);
        if (hook) hook(step);
    }
};

// Registers the framework classes once in the global registry.
void registerOnce();
// Forgets every static the framework keeps between scenes.
void resetStatics();

class FrameworkTest : public ::testing::Test {
public:  // the table-driven cases build scenes through these too
    FrameworkTest();
    ~FrameworkTest() override;

    // Calls the builder as scene 0, loads it and runs one frame.
    void run(std::function<void(host::Scene&)> build);
    void frame() { engine.step(1.0f / 60); }

    Orvane::GameStateSetuper* addState(host::Scene& s, EGamestate type,
                                       std::vector<EGamestate> allowed, bool restarting = false);
    template <class S>
    S* addSystem(Orvane::GameStateSetuper* state, const std::string& name) {
        auto* o = state->scene().createObject(name, &state->transform());
        return o->addComponent<S>();
    }
    // Installer (states from the scene, the given start-up order), player data, injection and
    // Bootstrap with a config.
    Orvane::GameStateInstaller* addFramework(host::Scene& s, std::vector<EGamestate> order);
    std::vector<std::string> takeCalls();

    host::log::Capture log;
    host::Engine engine;
    host::prefs::Preferences* prefs = nullptr;
    std::shared_ptr<Orvane::GameConfig> config = std::make_shared<Orvane::GameConfig>();
};

}  // namespace fwtest
