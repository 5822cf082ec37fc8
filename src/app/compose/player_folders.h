// Where the game keeps the player's files, by the XDG Base Directory rules: the player record
// in the data folder, the settings in the config folder, the analytics log in the state folder.
// A relative XDG path is ignored, as the rules ask. --data-dir puts all three in one folder.
#pragma once

#include <filesystem>
#include <functional>

namespace app {

struct PlayerFolders {
    std::filesystem::path data;    // prefs.json: the player record
    std::filesystem::path config;  // settings.json, gamecontrollerdb.txt
    std::filesystem::path state;   // analytics.jsonl
};

// Reads an environment variable; null when unset.
using EnvLookup = std::function<const char*(const char*)>;

// The spookhide folders under $XDG_DATA_HOME, $XDG_CONFIG_HOME and $XDG_STATE_HOME, each
// falling back to ~/.local/share, ~/.config and ~/.local/state. A folder with neither an
// absolute XDG path nor an absolute $HOME is left empty: nothing is kept there.
[[nodiscard]] PlayerFolders xdgFolders(const EnvLookup& env);

// dataDir non-empty: all three are that folder; else xdgFolders(env).
[[nodiscard]] PlayerFolders playerFolders(const std::filesystem::path& dataDir,
                                          const EnvLookup& env);

}  // namespace app
