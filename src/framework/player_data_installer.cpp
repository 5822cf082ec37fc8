#include "framework/player_data_installer.h"

#include <algorithm>

#include "framework/bootstrap.h"
#include "framework/game_config.h"
#include "framework/save_extension.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/prefs/preferences.h"

namespace Orvane {

void PlayerDataInstaller::copiedFrom(const PlayerDataInstaller& source) {
    playerData = source.playerData ? std::make_shared<PlayerData>(*source.playerData) : nullptr;
}

host::prefs::Preferences& PlayerDataInstaller::store() {
    auto& services = engine().services();
    if (auto* p = services.find<host::prefs::Preferences>()) return *p;
    host::log::info("No preferences store was provided; the player record is kept in memory only");
    return services.emplace<host::prefs::Preferences>();
}

void PlayerDataInstaller::start() {
    auto record = std::make_shared<PlayerData>();
    SaveExtension::Override(store(), saveKey, *record);
    data = record;
    bringLevelIntoRange();
    Bootstrap::itemsToInject.push_back(data);
    saveSubscription_ = Bootstrap::OnSaveEvent.subscribe([this] { Save(); });
}

void PlayerDataInstaller::bringLevelIntoRange() {
    Bootstrap* boot = scene().findFirst<Bootstrap>();
    if (!boot || !boot->config || !boot->config->LevelContainer) return;
    int count = static_cast<int>(boot->config->LevelContainer->Levels.size());
    if (count == 0) return;
    int index = data->CurrentLevelIndex;
    if (index >= 0 && index < count) return;
    int fixed = std::clamp(index, 0, count - 1);
    host::log::error("Stored CurrentLevelIndex {} is outside the {} levels; playing level {}",
                     index, count, fixed);
    data->CurrentLevelIndex = fixed;
}

void PlayerDataInstaller::Save() {
    if (!data) return;
    try {
        auto& s = store();
        SaveExtension::Save(s, *data, saveKey);
        engine().trace().emit("save", {{"key", saveKey}, {"value", *s.get(saveKey)}});
    } catch (const std::exception& e) {
        host::log::error("Saving the player record failed: {}", e.what());
    }
}

void PlayerDataInstaller::onDestroy() {
    Bootstrap::OnSaveEvent.unsubscribe(saveSubscription_);
}

void PlayerDataInstaller::reflect(host::data::ClassBuilder<PlayerDataInstaller>& b) {
    b.field("isTesting", &PlayerDataInstaller::isTesting);
    b.field("playerData", &PlayerDataInstaller::playerData);
}

}  // namespace Orvane
