/*
 * Checks how a chosen start level is written into the player's stored JSON record. The table feeds
 * withStartLevel a stored text and a level and compares the whole resulting text, so key order and
 * spacing count too. The last test goes through Preferences with applyStartLevel, where a record
 * that cannot be parsed must also survive in a separate place.
 */
#include <gtest/gtest.h>

#include "app/compose/start_level.h"

namespace {

struct Case {
    const char* name;
    // Empty means that no record was stored, which is a different case from a stored text that
    // does not parse.
    std::optional<std::string> stored;
    int level;
    const char* expected;
};

// The stored text is cut to 80 characters because the DeeplyNested one is over 200,000 long.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name << ": stored " << (c.stored ? c.stored->substr(0, 80) : std::string("(none)"))
        << ", level " << c.level;
}

class StartLevel : public ::testing::TestWithParam<Case> {};

TEST_P(StartLevel, WritesTheIndexAndKeepsTheRestInPlace) {
    const Case& c = GetParam();
    EXPECT_EQ(app::withStartLevel(c.stored, c.level), c.expected);
}

// Text that is no JSON object, or nests 100,000 deep, gives way to a fresh record. In a readable
// one just the index changes (0 to 4 in FullRecord), and a missing index is put first.
INSTANTIATE_TEST_SUITE_P(
    Records, StartLevel,
    ::testing::Values(
        Case{"NoRecord", std::nullopt, 2, R"({"CurrentLevelIndex":2})"},
        Case{"Unreadable", std::string("not json"), 1, R"({"CurrentLevelIndex":1})"},
        Case{"NotAnObject", std::string("[1,2]"), 1, R"({"CurrentLevelIndex":1})"},
        Case{"DeeplyNested",
             R"({"Deep":)" + std::string(100000, '[') + std::string(100000, ']') + "}", 1,
             R"({"CurrentLevelIndex":1})"},
        Case{"FullRecord",
             std::string(R"({"CurrentLevelIndex":0,"IsLevelRandom":false,"WasTutorial":true,)"
                         R"("IsVibroOn":true,"IsSoundOn":false})"),
             4,
             R"({"CurrentLevelIndex":4,"IsLevelRandom":false,"WasTutorial":true,)"
             R"("IsVibroOn":true,"IsSoundOn":false})"},
        Case{"IndexMissing", std::string(R"({"WasTutorial":true})"), 3,
             R"({"CurrentLevelIndex":3,"WasTutorial":true})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartLevelStore, ARecordTheGameCouldNotReadIsKeptAsideBeforeItIsReplaced) {
    host::prefs::Preferences prefs;
    prefs.set(app::kPlayerRecordKey, "{\"CurrentLevelIndex\":");
    app::applyStartLevel(prefs, 2);
    EXPECT_EQ(prefs.get(app::kPlayerRecordKey).value_or(""), R"({"CurrentLevelIndex":2})");
    EXPECT_EQ(prefs.unreadable(app::kPlayerRecordKey).value_or(""), "{\"CurrentLevelIndex\":");
}

}  // namespace
