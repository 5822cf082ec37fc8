#include "app/compose/start_level.h"

#include <nlohmann/json.hpp>

#include "host/core/json_text.h"

namespace app {

std::string withStartLevel(const std::optional<std::string>& stored, int level) {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    if (stored) {
        nlohmann::ordered_json parsed;
        std::string error;
        if (host::json::parseBounded(*stored, parsed, error) && parsed.is_object())
            record = std::move(parsed);
    }
    if (record.contains("CurrentLevelIndex")) {
        record["CurrentLevelIndex"] = level;
    } else {
        // The game writes the index first; keep that order for a record made here.
        nlohmann::ordered_json fresh = {{"CurrentLevelIndex", level}};
        for (auto& [k, v] : record.items()) fresh[k] = v;
        record = std::move(fresh);
    }
    return record.dump();
}

void applyStartLevel(host::prefs::Preferences& prefs, int level) {
    std::optional<std::string> stored = prefs.get(kPlayerRecordKey);
    nlohmann::ordered_json parsed;
    std::string error;
    // A record the game could not read is kept aside, as the game itself would keep it.
    if (stored && !(host::json::parseBounded(*stored, parsed, error) && parsed.is_object()))
        prefs.keepUnreadable(kPlayerRecordKey, *stored);
    prefs.set(kPlayerRecordKey, withStartLevel(stored, level));
}

}  // namespace app
