// Where the game's assets are when --assets does not say: found from the program's own
// location, so the game runs from any working directory. An installed game
// (PREFIX/bin/spookhide, or /usr/games/spookhide from the .deb) reads PREFIX/share/spookhide;
// a program in a build tree reads the assets folder beside it (a link to the sources' folder
// that CMake makes).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The folder holding the running program (from /proc/self/exe); empty when unknown.
[[nodiscard]] std::filesystem::path programFolder();

// The folders tried, in order, for a program in programDir.
[[nodiscard]] std::vector<std::filesystem::path> assetCandidates(
    const std::filesystem::path& programDir);

// The first candidate holding a scene list (scenes/index.json).
[[nodiscard]] std::optional<std::filesystem::path> findAssets(
    const std::filesystem::path& programDir);

// "cannot find the game's assets (looked in A and B); name the folder with --assets DIR".
[[nodiscard]] std::string missingAssetsMessage(const std::filesystem::path& programDir);

}  // namespace app
