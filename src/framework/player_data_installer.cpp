/*
 * Builds the player record at scene start, corrects its level, optionally swaps in a level played
 * out of turn, and saves it on request. The record in data is new at each start, while asked_,
 * playing_ and progress_ are static and carry the out-of-turn choice from one scene to the next.
 * Save has to undo the swap, because the record in memory may name a level that is not the
 * player's progress.
 */
#include "framework/player_data_installer.h"

#include <algorithm>

#include "framework/bootstrap.h"
#include "framework/game_config.h"
#include "framework/save_extension.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/prefs/preferences.h"

namespace Orvane {

// Clones the record, since copying the pointer would leave both components editing one object. A
// null source stays null.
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
    // Must come before playOutOfTurn, which keeps the index it finds as the progress to save.
    bringLevelIntoRange();
    playOutOfTurn();
    Bootstrap::itemsToInject.push_back(data);
    saveSubscription_ = Bootstrap::OnSaveEvent.subscribe([this] { Save(); });
}

// Zero covers a missing Bootstrap, config or level container as well as an empty level list.
int PlayerDataInstaller::levelCount() const {
    Bootstrap* boot = scene().findFirst<Bootstrap>();
    if (!boot || !boot->config || !boot->config->LevelContainer) return 0;
    return static_cast<int>(boot->config->LevelContainer->Levels.size());
}

// With 10 levels, progress 7 and level 2 asked for, progress_ becomes 7 while the record and
// playing_ become 2. asked_ is kept, so the next start does the same again.
void PlayerDataInstaller::playOutOfTurn() {
    playing_.reset();
    if (!asked_) return;
    const int level = *asked_;
    if (level == data->CurrentLevelIndex) {
        asked_.reset();
        return;
    }
    // With a level count of 0 this refuses whatever level was asked for.
    if (level < 0 || level >= levelCount()) {
        host::log::error(
            "Level {} asked for out of turn is outside the {} levels; playing level {}", level,
            levelCount(), data->CurrentLevelIndex);
        asked_.reset();
        return;
    }
    progress_ = data->CurrentLevelIndex;
    data->CurrentLevelIndex = level;
    playing_ = level;
}

// With 10 levels, a stored 12 becomes 9 and a stored -3 becomes 0. A count of 0 leaves the index
// alone, as the clamp would have an upper bound of -1.
void PlayerDataInstaller::bringLevelIntoRange() {
    int count = levelCount();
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
        // A record that moved on from the level played out of turn (the next-level button)
        // ends it; until then the progress is what is saved.
        if (playing_ && data->CurrentLevelIndex != *playing_) ResetOutOfTurn();
        if (playing_) {
            // The progress goes into a copy, so the systems sharing data still see the level being
            // played.
            PlayerData progress = *data;
            progress.CurrentLevelIndex = progress_;
            SaveExtension::Save(s, progress, saveKey);
        } else {
            SaveExtension::Save(s, *data, saveKey);
        }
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
