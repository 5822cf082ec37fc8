/*
 * Picks the player's three folders from a data directory or the environment. A data directory wins
 * without a variable being read; otherwise the same lookup runs once for each folder and ends in
 * an empty path when no absolute base exists.
 */
#include "app/compose/player_folders.h"

#include <string>

namespace app {

namespace {

namespace fs = std::filesystem;

fs::path absoluteOrEmpty(const char* value) {
    if (!value || !*value) return {};
    fs::path p(value);
    return p.is_absolute() ? p : fs::path{};
}

// With XDG_DATA_HOME set to the relative path "data" and HOME to /home/p, the data folder is
// /home/p/.local/share/spookhide.
fs::path folder(const EnvLookup& env, const char* variable, const char* underHome) {
    if (fs::path base = absoluteOrEmpty(env(variable)); !base.empty()) return base / "spookhide";
    if (fs::path home = absoluteOrEmpty(env("HOME")); !home.empty())
        return home / underHome / "spookhide";
    return {};
}

}  // namespace

PlayerFolders xdgFolders(const EnvLookup& env) {
    return {folder(env, "XDG_DATA_HOME", ".local/share"), folder(env, "XDG_CONFIG_HOME", ".config"),
            folder(env, "XDG_STATE_HOME", ".local/state")};
}

PlayerFolders playerFolders(const std::filesystem::path& dataDir, const EnvLookup& env) {
    if (!dataDir.empty()) return {dataDir, dataDir, dataDir};
    return xdgFolders(env);
}

}  // namespace app
