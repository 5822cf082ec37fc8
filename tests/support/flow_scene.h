// Framework scenes with the level-flow services: analytics (initialised, recorded), tweens,
// audio, the interface, and a level list of small templates.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "host/audio/audio_service.h"
#include "host/sdk/analytics.h"
#include "host/tween/tween_service.h"
#include "host/ui/ui_system.h"
#include "support/framework_fixture.h"
#include "support/gameplay_scene.h"
#include "support/trace_recorder.h"

namespace gameplay_test {

// Adds the flow services to the framework fixture. The base constructor runs first, so the engine,
// the store and the config exist before the members below use them.
class FlowScene : public fwtest::FrameworkTest {
public:
    FlowScene() {
        // This is the gameplay_test function. The base has already registered the framework
        // classes, which its check for Bootstrap then skips.
        registerOnce();
        analytics.initialize();
        // addLevel() reads the size of this list, so it must exist before the first level is
        // added. Bootstrap is later given the same config object.
        config->LevelContainer = std::make_shared<Orvane::LevelContainer>();
    }

    host::sdk::Analytics& analytics = host::sdk::Analytics::install(engine, {});
    host::tween::TweenService& tweens = host::tween::TweenService::install(engine);
    host::audio::AudioService& audio = host::audio::AudioService::install(engine);
    host::ui::UiSystem& ui = host::ui::UiSystem::install(engine);
    // Already listening when the constructor body initialises analytics, so events traced by that
    // call are kept as well.
    testing_support::TraceRecorder analyticsTrace{engine, "analytics"};

    // Adds a level template whose root has a child "Content".
    Orvane::LevelComponent* addLevel(float timeToLose, bool tutorial = false) {
        // The name takes the number of levels added so far: the first is Level0, the next Level1,
        // matching their indices in the list.
        auto* root = engine.templates().createObject(
            "Level" + std::to_string(config->LevelContainer->Levels.size()));
        engine.templates().createObject("Content", &root->transform());
        auto* level = root->addComponent<Orvane::LevelComponent>();
        level->TimeToLose = timeToLose;
        level->IsTutorial = tutorial;
        config->LevelContainer->Levels.push_back(level);
        return level;
    }
    // The analytics events sent, as "level start" or "Status:progression".
    std::vector<std::string> takeEvents() {
        std::vector<std::string> out;
        for (auto& e : analyticsTrace.events) {
            if (e.value("kind", "") == "design") out.push_back(e.value("event", ""));
            if (e.value("kind", "") == "progression")
                out.push_back(e.value("status", "") + ":" + e.value("progression", ""));
        }
        // Clears events of the other kinds too, so the next call returns just what was sent after
        // this one.
        analyticsTrace.events.clear();
        return out;
    }
    // Gives a null value when nothing was saved; text that is not valid JSON makes the parse
    // throw.
    nlohmann::json saved() const {
        auto text = prefs->get("saveKey");
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
};

}  // namespace gameplay_test
