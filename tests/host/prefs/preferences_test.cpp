#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/core/log.h"
#include "host/prefs/preferences.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using host::prefs::Preferences;

class PreferencesTest : public ::testing::Test {
protected:
    void writeFile(const std::string& text) {
        fs::create_directories(folder);
        std::ofstream(folder / "prefs.json") << text;
    }
    testing_support::TempFolder temp{"spook-prefs"};
    fs::path folder = temp / "data";  // made by the store (or writeFile) when needed
};

TEST_F(PreferencesTest, ValuesSurviveAReopenAndNoTemporaryFileIsLeft) {
    {
        Preferences p(folder);
        p.set("saveKey", R"({"CurrentLevelIndex":1})");
        p.set("other", "x");
        p.remove("other");
    }
    Preferences again(folder);
    EXPECT_EQ(again.get("saveKey").value_or(""), R"({"CurrentLevelIndex":1})");
    EXPECT_FALSE(again.has("other"));
    EXPECT_FALSE(fs::exists(folder / "prefs.json.tmp"));
}

TEST_F(PreferencesTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    for (std::string bad : {"{broken", R"({"saveKey":3})"}) {
        writeFile(bad);
        host::log::Capture log;
        Preferences p(folder);
        EXPECT_FALSE(p.has("saveKey"));
        EXPECT_EQ(log.texts(host::log::Level::Error).size(), 1u);
        std::ifstream kept(folder / "prefs.json.unreadable");
        std::string text((std::istreambuf_iterator<char>(kept)), {});
        EXPECT_EQ(text, bad);
    }
}

TEST_F(PreferencesTest, UnreadableRecordsAreKeptBesideTheStore) {
    Preferences p(folder);
    p.keepUnreadable("saveKey", "{level 3");
    EXPECT_EQ(Preferences(folder).unreadable("saveKey").value_or(""), "{level 3");
    Preferences memory;
    memory.set("a", "b");
    memory.keepUnreadable("a", "zz");
    EXPECT_EQ(memory.unreadable("a").value_or(""), "zz");
    EXPECT_FALSE(memory.persistent());
}

TEST(PreferencesFolder, FollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    std::string saved = old ? old : "";
    testing_support::TempFolder xdg("spook-xdg");
    setenv("XDG_DATA_HOME", xdg.path().c_str(), 1);
    EXPECT_EQ(Preferences::defaultFolder(), xdg / "spookhide");
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
