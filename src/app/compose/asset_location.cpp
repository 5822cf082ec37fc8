/*
 * Finds the assets folder by taking the directory of the running executable, deriving candidate
 * folders from it and returning the first that holds a scene list. The error message walks the
 * same candidates, so it names exactly the folders tried.
 */
#include "app/compose/asset_location.h"

#include <system_error>

namespace app {

namespace fs = std::filesystem;

fs::path programFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path{} : exe.parent_path();
}

std::vector<fs::path> assetCandidates(const fs::path& programDir) {
    if (programDir.empty()) return {};
    // For /opt/game/bin the first entry is /opt/game/share/spookhide; the ".." is folded as text,
    // without touching the disk.
    return {(programDir / ".." / "share" / "spookhide").lexically_normal(), programDir / "assets"};
}

std::optional<fs::path> findAssets(const fs::path& programDir) {
    for (const fs::path& dir : assetCandidates(programDir)) {
        std::error_code ec;
        if (fs::is_regular_file(dir / "scenes" / "index.json", ec)) return dir;
    }
    return std::nullopt;
}

std::string missingAssetsMessage(const fs::path& programDir) {
    std::string looked;
    for (const fs::path& dir : assetCandidates(programDir))
        looked += (looked.empty() ? "" : " and ") + dir.string();
    if (looked.empty()) looked = "nowhere: the program's own folder is unknown";
    return "cannot find the game's assets (looked in " + looked +
           "); name the folder with --assets DIR";
}

}  // namespace app
