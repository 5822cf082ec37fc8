#include "framework/register.h"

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

namespace Orvane {

void registerClasses(host::data::Registry& r) {
    r.addEnum<EGamestate>("EGamestate", {{"Loading", 1},
                                         {"TapToStart", 2},
                                         {"Game", 3},
                                         {"Win", 4},
                                         {"Tutorial", 5},
                                         {"Lose", 10}})
        .unnamedNumbers = true;  // keys without a name configure helper states ("6")
    r.addShared<PlayerData>("PlayerData");
    r.addShared<GameData>("GameData");
    r.addShared<LevelContainer>("LevelContainer").validate = [](host::Shared& s) {
        const auto& levels = static_cast<LevelContainer&>(s).Levels;
        if (levels.empty()) throw std::runtime_error("Levels: the list holds no level");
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
    addComponent<TapToStartScreen, UIScreen>(r);
    addComponent<UIManager>(r);
    addComponent<Pooling::PoolInstaller>(r);
    addComponent<CameraInstaller>(r);
    addComponent<CollisionListener>(r);
    addComponent<CollisionListener2D>(r);
}

}  // namespace Orvane
