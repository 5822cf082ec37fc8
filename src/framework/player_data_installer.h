// PlayerDataInstaller: loads the player record from the preferences store at scene start
// (priority 10), hands it to the systems, and writes it back on Bootstrap::SaveGame.
#pragma once

#include <memory>

#include "framework/player_data.h"
#include "host/core/component.h"
#include "host/data/registry.h"

namespace host::prefs {
class Preferences;
}

namespace Orvane {

class PlayerDataInstaller : public host::Component {
    HOST_COMPONENT(PlayerDataInstaller)

    static constexpr const char* saveKey = "saveKey";

    PlayerDataInstaller() { setExecutionPriority(10); }
    // A copy has a record of its own, equal to the source's.
    void copiedFrom(const PlayerDataInstaller& source);

    void start() override;
    void onDestroy() override;
    // Writes data under saveKey; a store that refuses the write is logged, not fatal.
    void Save();

    static void reflect(host::data::ClassBuilder<PlayerDataInstaller>& b);

    std::shared_ptr<PlayerData> data;
    // Editor aids; loading and saving read neither.
    bool isTesting = false;
    std::shared_ptr<PlayerData> playerData = std::make_shared<PlayerData>();

private:
    host::prefs::Preferences& store();
    // An edited or stale save may name a level that no longer exists.
    void bringLevelIntoRange();

    int saveSubscription_ = 0;
};

}  // namespace Orvane
