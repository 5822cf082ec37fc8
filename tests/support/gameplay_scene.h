// A live engine with every service the gameplay code reaches, the three shared records, and
// helpers to place systems (injected by hand) and read the analytics the run sent.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/register.h"
#include "framework/game_config.h"
#include "framework/game_data.h"
#include "framework/injections_installer.h"
#include "framework/player_data.h"
#include "framework/register.h"
#include "framework/statics.h"
#include "hideplaces/register.h"
#include "host/anim/animation_service.h"
#include "host/audio/audio_service.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/haptics/haptics.h"
#include "host/nav/navigation_surface.h"
#include "host/nav/navigation_world.h"
#include "host/physics/collider.h"
#include "host/physics/physics_world.h"
#include "host/sdk/analytics.h"
#include "host/sdk/social_sdk.h"
#include "host/tween/tween_service.h"
#include "host/ui/ui_system.h"
#include "level/register.h"
#include "mobs/register.h"
#include "player/register.h"
#include "settings/register.h"
#include "support/trace_recorder.h"

namespace gameplay_test {

// Gives a test its own engine with the services gameplay needs, three shared records and a trace
// of the analytics sent. Classes go into a registry that is global to the process, so they are
// registered once, while the engine, services and records are rebuilt for each fixture. The
// framework's statics also outlive a fixture and are therefore reset at both ends of it. Systems
// placed by addSystem share the records, frames() moves the engine on, and the two event lists are
// read back from the trace.
inline void registerOnce() {
    static bool done = [] {
        auto& r = host::data::Registry::global();
        if (!r.find("Bootstrap")) Orvane::registerClasses(r);  // a framework fixture may have
        Orvane::player::registerClasses(r);
        Orvane::hideplaces::registerClasses(r);
        Orvane::level::registerClasses(r);
        Orvane::mobs::registerClasses(r);
        Orvane::settings::registerClasses(r);
        Orvane::analytics::registerClasses(r);
        return true;
    }();
    (void)done;
}

class GameplayScene : public ::testing::Test {
public:
    GameplayScene() {
        registerOnce();
        // Member initialisers run before this body, so the engine and its services already exist
        // when the statics are reset.
        Orvane::ResetStatics();
    }
    // The body runs before the members are destroyed, so the statics are cleared while the engine
    // is still alive.
    ~GameplayScene() override { Orvane::ResetStatics(); }

    // Declared ahead of the engine, so it is constructed first and destroyed last, and its
    // lifetime covers the engine's set-up and teardown.
    host::log::Capture log;
    host::Engine engine;
    // The references from here on are initialised in declaration order from the engine, so they
    // must stay below it.
    host::physics::PhysicsWorld& physics =
        engine.services().emplace<host::physics::PhysicsWorld>(engine);
    host::nav::NavigationWorld& nav = engine.services().emplace<host::nav::NavigationWorld>(engine);
    host::tween::TweenService& tweens = host::tween::TweenService::install(engine);
    host::audio::AudioService& audio = host::audio::AudioService::install(engine);
    host::haptics::Haptics& haptics = host::haptics::Haptics::install(engine);
    host::sdk::Analytics& analytics = host::sdk::Analytics::install(engine, {});
    host::sdk::SocialSdk& social = host::sdk::SocialSdk::install(engine);
    host::ui::UiSystem& ui = host::ui::UiSystem::install(engine);
    host::anim::AnimationService& anim = host::anim::AnimationService::install(engine);
    testing_support::TraceRecorder analyticsTrace{engine, "analytics"};

    // Every system added through addSystem gets these same three objects, so a change made by a
    // test or by one system is seen by the others.
    std::shared_ptr<Orvane::PlayerData> player = std::make_shared<Orvane::PlayerData>();
    std::shared_ptr<Orvane::GameConfig> config = std::make_shared<Orvane::GameConfig>();
    std::shared_ptr<Orvane::GameData> game = std::make_shared<Orvane::GameData>();

    host::Scene& scene() { return engine.scene(); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.step(1.0f / 60);
    }
    // A system on its own object with the three records written in.
    template <class S>
    S* addSystem(const std::string& name = "System") {
        // The component is added first and injected afterwards, so whatever it runs while being
        // added cannot rely on the records yet.
        S* s = scene().createObject(name)->template addComponent<S>();
        Orvane::InjectionsInstaller::Inject({s}, {player, config, game});
        return s;
    }
    // A 20 x 20 m floor with its top at y = 0 and a navigation surface over it, baked.
    host::nav::NavigationSurface* floorWithSurface() {
        auto* floor = scene().createObject("Floor");
        // The box is 0.2 thick, so a centre at -0.1 puts its top at -0.1 + 0.1 = 0.
        floor->transform().setPosition({0, -0.1f, 0});
        floor->addComponent<host::physics::BoxCollider>()->size = {20, 0.2f, 20};
        auto* surface =
            scene().createObject("Surface")->addComponent<host::nav::NavigationSurface>();
        return surface;
    }
    // Progression events sent, as "Status:progression".
    std::vector<std::string> progressions() const {
        std::vector<std::string> out;
        // A missing key reads as an empty string, so an event without a kind is skipped. Status
        // "Start" with progression "L1" gives "Start:L1"; without a status it gives ":L1".
        for (auto& e : analyticsTrace.events)
            if (e.value("kind", "") == "progression")
                out.push_back(e.value("status", "") + ":" + e.value("progression", ""));
        return out;
    }
    // Names of the design events in the order recorded. Each call scans the whole trace again, so
    // earlier events are included.
    std::vector<std::string> designEvents() const {
        std::vector<std::string> out;
        for (auto& e : analyticsTrace.events)
            if (e.value("kind", "") == "design") out.push_back(e.value("event", ""));
        return out;
    }
};

}  // namespace gameplay_test
