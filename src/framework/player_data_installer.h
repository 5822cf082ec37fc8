// PlayerDataInstaller: loads the player record from the preferences store at scene start
// (priority 10), hands it to the systems, and writes it back on Bootstrap::SaveGame.
#pragma once

#include <memory>
#include <optional>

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

    // A level played out of turn (a won level again, chosen on the level map): from the next
    // scene start the record in memory names it, so every system plays it, while the record
    // saved keeps the player's progress, the level to play next. It lasts across restarts
    // (a retry plays it again) until PlayOutOfTurn(nullopt), or until the record moves on to
    // another level (the next-level button). Asking for the progress itself ends it too.
    static void PlayOutOfTurn(std::optional<int> level) { asked_ = level; }
    // The level played out of turn in this scene, if any.
    static std::optional<int> OutOfTurn() { return playing_; }
    // The level to play next as the record is saved: the record's CurrentLevelIndex, or the
    // progress kept while a level is played out of turn.
    static int Progress(const PlayerData& data) {
        return OutOfTurn() ? progress_ : data.CurrentLevelIndex;
    }
    static void ResetOutOfTurn() { asked_.reset(), playing_.reset(), progress_ = 0; }

    static void reflect(host::data::ClassBuilder<PlayerDataInstaller>& b);

    std::shared_ptr<PlayerData> data;
    // Editor aids; loading and saving read neither.
    bool isTesting = false;
    std::shared_ptr<PlayerData> playerData = std::make_shared<PlayerData>();

private:
    host::prefs::Preferences& store();
    // An edited or stale save may name a level that no longer exists.
    void bringLevelIntoRange();
    int levelCount() const;
    void playOutOfTurn();

    static inline std::optional<int> asked_;    // for the scene starts to come
    static inline std::optional<int> playing_;  // asked_ as this scene's start applied it
    static inline int progress_ = 0;

    int saveSubscription_ = 0;
};

}  // namespace Orvane
