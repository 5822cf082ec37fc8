// Scenes for the win and lose rules: the play state with the rules' systems, the win and
// lose states, one level, a monster and the haptics the rules play.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/anim/animation_service.h"
#include "host/haptics/haptics.h"
#include "host/nav/navigation_world.h"
#include "host/physics/physics_world.h"
#include "player/hideable_component.h"
#include "player/player_component.h"
#include "support/flow_scene.h"

namespace gameplay_test {

class RulesScene : public FlowScene {
public:
    RulesScene() { level = addLevel(60); }

    // Game (with the systems add places) and the two end states, entered at once, from the
    // player record `saved`. The monster is in the level, out in the open.
    // addWin, if given, adds systems to the win state.
    void play(const std::string& saved,
              std::function<void(host::Scene&, Orvane::GameStateSetuper*)> add,
              std::function<void(host::Scene&, Orvane::GameStateSetuper*)> addWin = {}) {
        prefs->set("saveKey", saved);
        run([this, add, addWin](host::Scene& s) {
            auto* game = addState(s, Orvane::EGamestate::Game,
                                  {Orvane::EGamestate::Win, Orvane::EGamestate::Lose});
            add(s, game);
            auto* win = addState(s, Orvane::EGamestate::Win, {});
            if (addWin) addWin(s, win);
            addState(s, Orvane::EGamestate::Lose, {});
            auto* monster = s.createObject("Monster");
            hideable = monster->addComponent<Orvane::HideableComponent>();
            monsterPlayer = monster->addComponent<Orvane::PlayerComponent>();
            monsterPlayer->HideableComponent = hideable;
            addFramework(s, {Orvane::EGamestate::Game});
        });
        gameRecord().Player = monsterPlayer;
    }
    Orvane::GameData& gameRecord() {
        return *static_cast<Orvane::GameData*>(Orvane::Bootstrap::itemsToInject[2].get());
    }
    Orvane::EGamestate current() const { return Orvane::Bootstrap::GetCurrentGamestate(); }
    // The haptic kinds played so far.
    std::vector<std::string> haptics() const {
        std::vector<std::string> out;
        for (auto& e : hapticTrace.events) out.push_back(e.value("kind", ""));
        return out;
    }

    host::physics::PhysicsWorld& physics =
        engine.services().emplace<host::physics::PhysicsWorld>(engine);
    host::nav::NavigationWorld& nav = engine.services().emplace<host::nav::NavigationWorld>(engine);
    host::anim::AnimationService& animation = host::anim::AnimationService::install(engine);
    host::haptics::Haptics& hapticsService = host::haptics::Haptics::install(engine);
    testing_support::TraceRecorder hapticTrace{engine, "haptic"};
    Orvane::LevelComponent* level = nullptr;
    Orvane::HideableComponent* hideable = nullptr;
    Orvane::PlayerComponent* monsterPlayer = nullptr;
};

}  // namespace gameplay_test
