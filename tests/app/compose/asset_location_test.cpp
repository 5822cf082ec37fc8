/*
 * Checks where the program finds its assets, starting from its own folder: share/spookhide beside
 * that folder is tried first, then assets inside it. A candidate counts only if it holds
 * scenes/index.json, and with none the answer is empty. The tests build such trees in temporary
 * folders and pass the program's folder in.
 */
#include "app/compose/asset_location.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The list may be empty, as the search only needs the file. The stream is a temporary, closed
// before this returns.
void sceneList(const fs::path& assets) {
    fs::create_directories(assets / "scenes");
    std::ofstream(assets / "scenes" / "index.json") << R"({"scenes": []})";
}

TEST(AssetLocation, AnInstalledProgramReadsShareSpookhide) {
    // PREFIX/bin from a plain install, PREFIX/games from the Debian package.
    for (const char* programDir : {"bin", "games"}) {
        testing_support::TempFolder prefix;
        fs::create_directories(prefix / programDir);
        sceneList(prefix / "share" / "spookhide");
        sceneList(prefix / programDir / "assets");  // the installed folder comes first
        EXPECT_EQ(app::findAssets(prefix / programDir), prefix / "share" / "spookhide")
            << programDir;
    }
}

TEST(AssetLocation, ABuildTreeProgramReadsTheFolderBesideIt) {
    testing_support::TempFolder build;
    sceneList(build / "assets");
    EXPECT_EQ(app::findAssets(build.path()), build / "assets");
    // A folder without a scene list is not the game's.
    fs::remove(build / "assets" / "scenes" / "index.json");
    // The assets folder itself is still there; only its list has gone.
    EXPECT_EQ(app::findAssets(build.path()), std::nullopt);
}

TEST(AssetLocation, TheMessageNamesWhereItLookedAndTheOption) {
    std::string message = app::missingAssetsMessage("/opt/game/bin");
    EXPECT_NE(message.find("/opt/game/share/spookhide and /opt/game/bin/assets"), std::string::npos)
        << message;
    EXPECT_NE(message.find("--assets DIR"), std::string::npos);
    EXPECT_FALSE(app::programFolder().empty());
}

}  // namespace
