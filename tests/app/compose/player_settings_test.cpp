/*
 * Checks that player settings are read from JSON leniently and written back carefully. Parsing
 * returns the settings together with a list of errors, so a bad member falls back to its default
 * while valid ones apply. Loading adds the file and the log, and saving changes the volume alone
 * in what is already there. The parse tests work on text in memory, while those that touch files
 * use a temporary folder and capture the log.
 */
#include "app/compose/player_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "host/core/log.h"
#include "support/temp_folder.h"

namespace {

using host::input::Action;

TEST(PlayerSettings, AFileSetsVolumeRumbleAndKeys) {
    auto loaded = app::parseSettings(
        R"({"volume": 0.25, "rumbleStrength": 0, "multisampling": false,
            "keys": {"Action": ["F"], "stickDeadZone": 0.5}})");
    EXPECT_TRUE(loaded.errors.empty());
    EXPECT_FALSE(loaded.settings.multisampling);
    EXPECT_FLOAT_EQ(loaded.settings.volume, 0.25f);
    EXPECT_FLOAT_EQ(loaded.settings.rumbleStrength, 0.0f);
    EXPECT_TRUE(loaded.settings.keys.bound(Action::Click, "F"));
    // Keys listed for an action replace its defaults and are not added to them, so Space no longer
    // clicks once F is listed.
    EXPECT_FALSE(loaded.settings.keys.bound(Action::Click, "Space"));
    EXPECT_TRUE(loaded.settings.keys.bound(Action::Pause, "Escape"));  // left out: default
    EXPECT_FLOAT_EQ(loaded.settings.keys.stickDeadZone, 0.5f);
}

TEST(PlayerSettings, ABadMemberKeepsItsDefaultAndTheOthersApply) {
    auto loaded = app::parseSettings(
        R"({"volume": 1.5, "rumbleStrength": 0.5, "keys": {"Jump": ["J"]}, "volum": 0.2})");
    // Fatal on a mismatch, because the lines below index the list. The three errors come from
    // volume, keys and volum, in that order; rumbleStrength is valid and adds none.
    ASSERT_EQ(loaded.errors.size(), 3u);
    EXPECT_NE(loaded.errors[0].find("volume must be a number from 0 to 1, got 1.5"),
              std::string::npos)
        << loaded.errors[0];
    EXPECT_NE(loaded.errors[1].find("unknown action \"Jump\""), std::string::npos);
    // One unknown action discards the whole keys member, not just that entry.
    EXPECT_NE(loaded.errors[1].find("using the default keys"), std::string::npos);
    EXPECT_NE(loaded.errors[2].find("unknown member \"volum\""), std::string::npos);
    EXPECT_FLOAT_EQ(loaded.settings.volume, 1.0f);
    EXPECT_FLOAT_EQ(loaded.settings.rumbleStrength, 0.5f);
    EXPECT_TRUE(loaded.settings.keys.bound(Action::Click, "Space"));
}

TEST(PlayerSettings, MultisamplingTakesOnlyTrueOrFalse) {
    for (const char* bad : {R"({"multisampling": 4})", R"({"multisampling": "off"})"}) {
        auto loaded = app::parseSettings(bad);
        ASSERT_EQ(loaded.errors.size(), 1u) << bad;
        EXPECT_NE(loaded.errors[0].find("multisampling must be true or false"), std::string::npos)
            << loaded.errors[0];
        EXPECT_EQ(loaded.settings.multisampling, app::kMultisamplingByDefault);
    }
    EXPECT_EQ(app::parseSettings("{}").settings.multisampling, app::kMultisamplingByDefault);
}

TEST(PlayerSettings, TextThatIsNoObjectGivesTheDefaults) {
    // The first and last fail to parse; the middle two are valid JSON but not objects. Both kinds
    // end in one error and the defaults.
    for (const char* bad : {"{", "[1, 2]", "\"loud\"", ""}) {
        auto loaded = app::parseSettings(bad);
        ASSERT_EQ(loaded.errors.size(), 1u) << bad;
        EXPECT_NE(loaded.errors[0].find("using the defaults"), std::string::npos) << bad;
        EXPECT_FLOAT_EQ(loaded.settings.volume, 1.0f);
        EXPECT_TRUE(loaded.settings.keys.bound(Action::MoveUp, "W"));
    }
}

TEST(PlayerSettings, DeeplyNestedMembersAreRefusedBeforeAnythingWalksThem) {
    // Far past the limit of 256 but balanced, so depth is the sole reason to refuse it. Recursive
    // code walking 100000 levels could exhaust the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    for (const std::string& text :
         {R"({"volume": )" + deep + "}", R"({"keys": {"Action": )" + deep + "}}"}) {
        auto loaded = app::parseSettings(text);
        ASSERT_EQ(loaded.errors.size(), 1u);
        EXPECT_NE(loaded.errors[0].find("nested deeper than 256 levels"), std::string::npos)
            << loaded.errors[0];
        EXPECT_FLOAT_EQ(loaded.settings.volume, 1.0f);
    }
}

TEST(PlayerSettings, LoadingNamesTheFileInEachErrorLine) {
    testing_support::TempFolder folder;
    host::log::Capture log;
    EXPECT_TRUE(app::loadSettings(folder / "settings.json").errors.empty());  // no file: quiet
    EXPECT_TRUE(log.texts(host::log::Level::Error).empty());
    std::ofstream(folder / "settings.json") << R"({"rumbleStrength": "max"})";
    auto loaded = app::loadSettings(folder / "settings.json");
    auto errors = log.texts(host::log::Level::Error);
    // The log had no errors after the first load, so this one line comes from the second.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("settings " + (folder / "settings.json").string() +
                             ": rumbleStrength must be"),
              std::string::npos)
        << errors[0];
    EXPECT_FLOAT_EQ(loaded.settings.rumbleStrength, 1.0f);
}

TEST(PlayerSettings, TheVolumeIsSavedIntoTheFileKeepingEverythingElseAndNeverOverABrokenOne) {
    testing_support::TempFolder temp{"spook-settings"};
    host::log::Capture log;
    const auto file = temp / "config" / "settings.json";
    ASSERT_TRUE(app::saveVolume(file, 0.6f)) << "a missing file (and folder) is made";
    EXPECT_FLOAT_EQ(app::loadSettings(file).settings.volume, 0.6f);

    std::ofstream(file) << R"({"keys": {"Action": ["F"]}, "volume": 1, "rumbleStrength": 0.5})";
    ASSERT_TRUE(app::saveVolume(file, 0.3f));
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // Parsing and dumping again evens out whitespace, and ordered_json keeps the member order, so
    // this also shows that volume stayed second. The number must be written as 0.3: the float 0.3f
    // widened to double would print as 0.30000001192092896.
    EXPECT_EQ(nlohmann::ordered_json::parse(text).dump(),
              R"({"keys":{"Action":["F"]},"volume":0.3,"rumbleStrength":0.5})");

    std::ofstream(file) << "{broken";
    // A file that does not parse is left with its text as it was, so a player's half-finished edit
    // is not lost.
    EXPECT_FALSE(app::saveVolume(file, 0.9f));
    std::ifstream again(file);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), "{broken");
    EXPECT_TRUE(log.contains("not a JSON object, so the volume is not saved there"));
}

}  // namespace
