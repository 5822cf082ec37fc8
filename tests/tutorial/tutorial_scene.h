// Scenes for the tutorial tests: the level-flow services with the tutorial's classes
// registered.
#pragma once

#include "support/flow_scene.h"
#include "tutorial/register.h"

namespace tutorial_test {

class TutorialScene : public gameplay_test::FlowScene {
public:
    TutorialScene() {
        static bool done = [] {
            Orvane::tutorial::registerClasses(host::data::Registry::global());
            return true;
        }();
        (void)done;
    }
    Orvane::EGamestate current() const { return Orvane::Bootstrap::GetCurrentGamestate(); }
    // The player record the scene injected.
    Orvane::PlayerData& record() {
        return *static_cast<Orvane::PlayerData*>(Orvane::Bootstrap::itemsToInject[0].get());
    }
};

}  // namespace tutorial_test
