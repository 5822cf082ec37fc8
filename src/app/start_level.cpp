/*
 * Sets the level index in the player's stored JSON record and keeps the record's other fields.
 */
#include "app/start_level.h"

#include <nlohmann/json.hpp>

namespace app {

std::string withStartLevel(const std::optional<std::string>& stored, int level) {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    if (stored) {
        // With exceptions off, broken text parses to a discarded value, which is no object, so
        // absent, broken and non-object records alike start from {}.
        auto parsed = nlohmann::ordered_json::parse(*stored, nullptr, false);
        if (parsed.is_object()) record = std::move(parsed);
    }
    if (record.contains("CurrentLevelIndex")) {
        record["CurrentLevelIndex"] = level;
    } else {
        // The game writes the index first; keep that order for a record made here.
        nlohmann::ordered_json fresh = {{"CurrentLevelIndex", level}};
        // With level 3, {"A":1} becomes {"CurrentLevelIndex":3,"A":1}.
        for (auto& [k, v] : record.items()) fresh[k] = v;
        record = std::move(fresh);
    }
    return record.dump();
}

void applyStartLevel(host::prefs::Preferences& prefs, int level) {
    prefs.set(kPlayerRecordKey, withStartLevel(prefs.get(kPlayerRecordKey), level));
}

}  // namespace app
