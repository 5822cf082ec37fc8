// --level K: the player record says which level a scene start plays, so starting at level
// K means writing CurrentLevelIndex into the stored record before the first start.
#pragma once

#include <optional>
#include <string>

#include "host/prefs/preferences.h"

namespace app {

// The preferences key of the player record.
inline constexpr const char* kPlayerRecordKey = "saveKey";

// The stored record with CurrentLevelIndex set to level and every other member kept, in
// place; a record that is missing or not a JSON object becomes {"CurrentLevelIndex":K}.
[[nodiscard]] std::string withStartLevel(const std::optional<std::string>& stored, int level);

// Rewrites the record in prefs, keeping a record it cannot read aside first
// (Preferences::keepUnreadable). Throws std::runtime_error when the store cannot be written.
void applyStartLevel(host::prefs::Preferences& prefs, int level);

}  // namespace app
