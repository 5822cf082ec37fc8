/*
 * Checks how the player record is stored as JSON text under saveKey and read back. Most tests put
 * raw text into the preferences, or leave them empty, and then call load, which starts a scene
 * whose installer reads the record. Reading has to cope with missing, unknown, mistyped and
 * out-of-range members. The store is written on a restart, so changing the loaded record alone
 * leaves it untouched.
 */
#include <filesystem>
#include <fstream>

#include "framework/save_extension.h"
#include "support/framework_fixture.h"
#include "support/temp_folder.h"

namespace fwtest {
namespace {

using Orvane::PlayerData;

class PlayerDataTest : public FrameworkTest {
protected:
    // Starts a scene with the framework and returns the loaded record.
    PlayerData& load(int levels = 3) {
        // The levels must be set before run, since loading checks the stored level index against
        // their number.
        config->LevelContainer = std::make_shared<Orvane::LevelContainer>();
        config->LevelContainer->Levels.resize(levels);
        run([&](host::Scene& s) {
            addFramework(s, {EGamestate::Loading});
            addState(s, EGamestate::Loading, {});
        });
        return *engine.scene().findFirst<Orvane::PlayerDataInstaller>()->data;
    }
};

TEST_F(PlayerDataTest, SavedFormIsCompactInDeclarationOrder) {
    PlayerData d;
    d.CurrentLevelIndex = 3;
    d.WasTutorial = true;
    d.IsSoundOn = false;
    Orvane::SaveExtension::Save(*prefs, d, "saveKey");
    // The literal fixes member names, order and the absence of spaces. Members left at their
    // defaults, such as IsVibroOn, are written too.
    EXPECT_EQ(
        *prefs->get("saveKey"),
        R"({"CurrentLevelIndex":3,"IsLevelRandom":false,"WasTutorial":true,"IsVibroOn":true,"IsSoundOn":false})");
}

TEST_F(PlayerDataTest, FirstRunUsesTheDefaultsAndTheFirstRestartStoresThemAll) {
    PlayerData& d = load();
    EXPECT_EQ(d.CurrentLevelIndex, 0);
    EXPECT_FALSE(d.IsLevelRandom);
    EXPECT_FALSE(d.WasTutorial);
    EXPECT_TRUE(d.IsVibroOn);
    EXPECT_TRUE(d.IsSoundOn);
    // Loading without a stored record uses the defaults but does not write them back.
    EXPECT_FALSE(prefs->has("saveKey"));
    std::vector<nlohmann::json> saves;
    // Added after load, so the one save it catches can only come from the restart.
    engine.trace().listen([&](std::string_view type, const nlohmann::json& j) {
        if (type == "save") saves.push_back(j);
    });
    Orvane::Bootstrap::GameRestart(0);
    EXPECT_EQ(
        *prefs->get("saveKey"),
        R"({"CurrentLevelIndex":0,"IsLevelRandom":false,"WasTutorial":false,"IsVibroOn":true,"IsSoundOn":true})");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0]["key"], "saveKey");
    EXPECT_EQ(saves[0]["value"], *prefs->get("saveKey"));
}

TEST_F(PlayerDataTest, APartialRecordKeepsTheDefaultsOfMissingMembers) {
    // The members are out of order, three are missing and one is unknown. None of this counts as
    // an error.
    prefs->set("saveKey", R"({"IsSoundOn":false,"CurrentLevelIndex":2,"Unknown":5})");
    PlayerData& d = load();
    EXPECT_EQ(d.CurrentLevelIndex, 2);
    EXPECT_FALSE(d.IsSoundOn);
    EXPECT_TRUE(d.IsVibroOn);
    EXPECT_FALSE(d.WasTutorial);
    EXPECT_TRUE(log.texts(host::log::Level::Error).empty());
}

// level and sound are the values expected after loading. stored is a bare pointer, so its text has
// to outlive the tests.
struct UnreadableCase {
    const char* name;
    const char* stored;
    int level;
    bool sound;
};

// Cut to 80 characters, because the deeply nested case is more than 200,000 characters long.
void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name << ": " << std::string(c.stored).substr(0, 80);
}

// Builds well-formed JSON with 100,000 arrays inside each other, which could exhaust the stack of
// a reader that recurses per bracket. The string is static so that the returned pointer stays
// valid.
const char* deeplyNested() {
    static const std::string text = R"({"CurrentLevelIndex":2,"x":)" + std::string(100000, '[') +
                                    std::string(100000, ']') + "}";
    return text.c_str();
}

class UnreadableRecord : public PlayerDataTest,
                         public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableRecord, LogsOneErrorKeepsDefaultsAndACopy) {
    prefs->set("saveKey", GetParam().stored);
    PlayerData& d = load();
    EXPECT_EQ(d.CurrentLevelIndex, GetParam().level);
    EXPECT_EQ(d.IsSoundOn, GetParam().sound);
    EXPECT_EQ(log.texts(host::log::Level::Error).size(), 1u);
    // The original text is kept aside unchanged. A missing copy turns into an empty string, which
    // differs from every stored text used here and fails the test.
    EXPECT_EQ(prefs->unreadable("saveKey").value_or(""), GetParam().stored);
}

// Wrong types are judged member by member: the level given as a string falls back to 0, while the
// valid IsSoundOn is still taken. A level of 1.5 is not cut to 1. The deeply nested record is
// dropped whole, so its level 2 is lost as well.
INSTANTIATE_TEST_SUITE_P(
    Saves, UnreadableRecord,
    ::testing::Values(UnreadableCase{"NotJson", "{level 3", 0, true},
                      UnreadableCase{"NotAnObject", "[1,2]", 0, true},
                      UnreadableCase{"WrongTypes", R"({"CurrentLevelIndex":"2","IsSoundOn":false})",
                                     0, false},
                      UnreadableCase{"FractionalLevel", R"({"CurrentLevelIndex":1.5})", 0, true},
                      UnreadableCase{"DeeplyNested", deeplyNested(), 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// loaded equals stored only when the stored index was already valid, and the test derives the
// expected number of errors from that.
struct RangeCase {
    int stored;
    int loaded;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << "stored " << c.stored << ", loaded " << c.loaded;
}

class LevelRange : public PlayerDataTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(LevelRange, AStoredLevelOutsideTheListIsBroughtIntoRange) {
    prefs->set("saveKey", R"({"CurrentLevelIndex":)" + std::to_string(GetParam().stored) + "}");
    // Three levels make 0 to 2 the valid range: 3 and 17 become 2, -1 becomes 0, and 2 stays
    // without an error.
    PlayerData& d = load(3);
    EXPECT_EQ(d.CurrentLevelIndex, GetParam().loaded);
    EXPECT_EQ(log.texts(host::log::Level::Error).size(),
              GetParam().stored == GetParam().loaded ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Saves, LevelRange,
                         ::testing::Values(RangeCase{2, 2}, RangeCase{3, 2}, RangeCase{17, 2},
                                           RangeCase{-1, 0}));

TEST_F(PlayerDataTest, ChangesReachTheStoreOnlyOnRestart) {
    PlayerData& d = load();
    d.IsSoundOn = false;
    EXPECT_FALSE(prefs->has("saveKey"));  // closing now would keep the old setting
}

TEST_F(PlayerDataTest, LoadGivesTheDefaultWithoutAStoredRecord) {
    auto fallback = std::make_shared<PlayerData>();
    // Compares pointers: without a stored record the caller gets the fallback object itself, not a
    // copy.
    EXPECT_EQ(Orvane::SaveExtension::Load(*prefs, "saveKey", fallback), fallback);
    prefs->set("saveKey", R"({"WasTutorial":true})");
    auto loaded = Orvane::SaveExtension::Load(*prefs, "saveKey", fallback);
    // A stored record yields a new object instead of being read into the fallback.
    EXPECT_NE(loaded, fallback);
    EXPECT_TRUE(loaded->WasTutorial);
}

}  // namespace
}  // namespace fwtest

namespace fwtest {
namespace {

TEST_F(PlayerDataTest, AStoreThatRefusesTheWriteIsLoggedAndTheRestartGoesOn) {
    testing_support::TempFolder folder("spook-prefs");
    auto blocker = folder / "blocked-file";
    // The temporary stream closes at the end of this statement. The preferences path then lies
    // below a regular file, where no folder can be created, so the write has to fail.
    std::ofstream(blocker) << "not a folder";
    // Replaces the service before load, so that the scene and the restart work with the store that
    // cannot be written.
    engine.services().emplace<host::prefs::Preferences>(blocker / "data");
    load();
    EXPECT_NO_THROW(Orvane::Bootstrap::GameRestart(0));
    EXPECT_EQ(log.texts(host::log::Level::Error).size(), 1u);
    frame();  // the reload still happens
    EXPECT_NE(engine.scene().findFirst<Orvane::PlayerDataInstaller>(), nullptr);
}

}  // namespace
}  // namespace fwtest
