/*
 * Fills the class registry with the framework's state enumeration, shared records and components,
 * and attaches the checks run on their data. registerClasses is the entry point; the two functions
 * ahead of it are handed over as callbacks and run later, when data is checked. Faults come out in
 * two ways: the LevelContainer hook throws at the first one, while the component checks report
 * through ComponentCheck and carry on.
 */
#include "framework/register.h"

#include <set>
#include <stdexcept>
#include <string>

#include "framework/bootstrap.h"
#include "framework/camera_installer.h"
#include "framework/collision_listener.h"
#include "framework/egamestate.h"
#include "framework/game_config.h"
#include "framework/game_data.h"
#include "framework/game_state_installer.h"
#include "framework/game_state_setuper.h"
#include "framework/game_system.h"
#include "framework/injections_installer.h"
#include "framework/player_data.h"
#include "framework/player_data_installer.h"
#include "framework/pooling/pool_installer.h"
#include "framework/system_registration.h"
#include "framework/ui_manager.h"
#include "framework/ui_screen.h"
#include "host/core/transform.h"
#include "host/data/component_check.h"

namespace Orvane {

namespace {

// What the game's start reads from the state configuration and the screens, checked with the
// scene's file instead of found wrong as the game starts.
void checkScreenPanel(const UIScreen& screen, host::data::ComponentCheck& check) {
    // A screen with getScreenFromChild off passes even without children, because its panel is then
    // the one configured in screen.
    if (screen.getScreenFromChild && screen.transform().childCount() == 0)
        check.error("UIScreen.getScreenFromChild",
                    "the screen takes its panel from its first child, but has no child");
}

void checkStateConfiguration(const GameStateInstaller& installer,
                             host::data::ComponentCheck& check) {
    // An empty list is accepted while useArray is off. The checks below run either way, so one
    // pass can report this fault and duplicate systems together.
    if (installer.useArray && installer.gameStatesOrder.empty())
        check.error("GameStateInstaller.gameStatesOrder",
                    "useArray is set, so the list needs at least the first state");
    std::vector<const GameStateSetuper*> setupers;
    // Setupers found below the file's roots count only if activeInFile accepts their object. The
    // configured list gets no such test; only its null entries are skipped.
    if (installer.getFromScene) {
        for (const host::GameObject* root : check.fileRoots())
            for (const GameStateSetuper* s : root->getComponentsInChildren<GameStateSetuper>(true))
                if (check.activeInFile(s->gameObject())) setupers.push_back(s);
    } else {
        for (const auto& s : installer.gameStateSetupers)
            if (s) setupers.push_back(s.get());
    }
    // Each class of system runs in one place: the states find their systems by class.
    std::set<std::string> classes;
    // One set serves all the setupers, so the same class under two different states is a duplicate
    // too. Only direct children are looked at, and a setuper listed twice has its active systems
    // reported on the second visit.
    for (const GameStateSetuper* setuper : setupers)
        for (const host::Transform* child : setuper->transform().children()) {
            const host::GameObject& o = child->gameObject();
            const GameSystem* system = o.getComponent<GameSystem>();
            if (!o.activeSelf() || !system) continue;
            // insert gives false when the name is already there. With three systems of one class
            // the first passes and the other two are each reported with their own path.
            if (!classes.insert(system->className()).second)
                check.error("GameStateInstaller",
                            std::string("two systems of class ") + system->className() +
                                " under the state configuration (" + o.path() + ")");
        }
}

}  // namespace

void registerClasses(host::data::Registry& r) {
    // Names and numbers are paired by hand and not consecutive (Lose is 10, after Tutorial at 5),
    // so a change to EGamestate's values must be repeated here.
    r.addEnum<EGamestate>("EGamestate", {{"Loading", 1},
                                         {"TapToStart", 2},
                                         {"Game", 3},
                                         {"Win", 4},
                                         {"Tutorial", 5},
                                         {"Lose", 10}})
        .unnamedNumbers = true;  // keys without a name configure helper states ("6")
    r.addShared<PlayerData>("PlayerData");
    r.addShared<GameData>("GameData");
    // The cast is unchecked; it relies on this hook being attached to LevelContainer's own
    // description.
    r.addShared<LevelContainer>("LevelContainer").validate = [](host::Shared& s) {
        const auto& levels = static_cast<LevelContainer&>(s).Levels;
        if (levels.empty()) throw std::runtime_error("Levels: the list holds no level");
        // Stops at the first null: for a list of three whose second entry is null the message
        // names Levels[1], counting from zero.
        for (std::size_t i = 0; i < levels.size(); ++i)
            if (!levels[i])
                throw std::runtime_error("Levels[" + std::to_string(i) + "]: no level (null)");
    };
    r.addShared<GameConfig>("GameConfig");
    r.addShared<Pooling::Pool>("Pool");
    addComponent<LevelComponent>(r);
    addComponent<GameSystem>(r, "GameSystem");
    addComponent<Bootstrap>(r);
    addComponent<GameStateSetuper>(r);
    addComponent<GameStateInstaller>(r);
    addComponent<PlayerDataInstaller>(r);
    addComponent<InjectionsInstaller>(r);
    addComponent<UIScreen>(r);
    // Naming UIScreen as the base lets a walk over this class's fields include the inherited
    // screen settings.
    addComponent<TapToStartScreen, UIScreen>(r);
    addComponent<UIManager>(r);
    addComponent<Pooling::PoolInstaller>(r);
    addComponent<CameraInstaller>(r);
    addComponent<CollisionListener>(r);
    addComponent<CollisionListener2D>(r);
    r.addCheck<UIScreen>(checkScreenPanel);
    r.addCheck<GameStateInstaller>(checkStateConfiguration);
}

}  // namespace Orvane
