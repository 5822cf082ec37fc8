// BestStars: the best stars won on each level, kept in a store of its own beside the player
// record (stars.json in the player's data folder, written the way prefs.json is: atomically,
// the folder locked, unreadable text kept aside), under one key as a small JSON object:
// {"Version":1,"Stars":[3,2,0]}, the stars by level index, 0 for a level not won yet. An
// engine service: read once when made, written at once whenever a level's best rises.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/prefs/preferences.h"

namespace host {
class Engine;
}

namespace Orvane {

class BestStars {
public:
    static constexpr const char* kFileName = "stars.json";
    static constexpr const char* kKey = "bestStars";
    // The record's format. A record of a later one is read for what it holds where it can,
    // and never written over.
    static constexpr std::int32_t kFormat = 1;
    static constexpr std::int32_t kMaxLevels = 1024;

    // In memory only.
    BestStars();
    // Reads the record from store. A record that is not a JSON object, or whose members are
    // not what they should be, is one error line: what can be read stays, the text is kept
    // aside (Preferences::keepUnreadable) and the store gets the mended record.
    explicit BestStars(std::unique_ptr<host::prefs::Preferences> store);

    // The service of the run; one in memory (said in a line) when the program provided none.
    static BestStars& Of(host::Engine& engine);

    // The best stars won on level (0 when none, or level is not a level).
    int Best(int level) const;
    // Raises level's best to stars (1 to 3) when that is more than it was, and writes the
    // record; true when it rose. A write that fails is an error line and the stars stay in
    // memory, written with the next; a record of a later format keeps them in memory only.
    bool Keep(int level, int stars);
    // Writes the record again if its last write failed; false when it still fails.
    bool WriteAgainIfFailed();

    bool FromLaterVersion() const { return later_; }
    const host::prefs::Preferences& store() const { return *store_; }

    // The record's text for stars by level.
    static std::string ToText(const std::vector<int>& stars);

private:
    void Read();
    void KeepAsideAndMend(const std::string& text);
    bool Write();

    std::unique_ptr<host::prefs::Preferences> store_;
    std::vector<int> stars_;
    bool later_ = false;
};

}  // namespace Orvane
