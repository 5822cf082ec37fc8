// The best-stars record beside the player record: saved at once and kept across runs, never
// lowered; a missing, broken or partly broken one, and one of a later version of the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/core/log.h"
#include "level/best_stars.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using host::prefs::Preferences;
using Orvane::BestStars;

class BestStarsRecord : public ::testing::Test {
protected:
    // Builds a new store over the same folder, so a second open() stands for the next run of the
    // game: what it reads back has to come from the file.
    BestStars open() {
        return BestStars(std::make_unique<Preferences>(temp.path(), BestStars::kFileName));
    }
    // stars.json holding text as the record.
    void store(const std::string& text) {
        // The record is a JSON text held as a string inside the file's own JSON object, so a case
        // can break the record while the file still parses. The stream is a temporary, closed at
        // the end of the statement, so the text is written before open() reads it.
        std::ofstream(temp / BestStars::kFileName)
            << nlohmann::json{{BestStars::kKey, text}}.dump();
    }
    // Reads the file without going through the store, so a test sees what was really written. A
    // missing key gives an empty text; a file that is not JSON makes parse throw and the test
    // fail.
    std::string stored() const {
        std::ifstream in(temp / BestStars::kFileName);
        auto j = nlohmann::json::parse(in);
        return j.value(BestStars::kKey, "");
    }
    bool keptAside() const {
        // rfind from position 0 asks whether the name starts with the prefix; what follows the
        // dash is left open.
        for (auto& e : fs::directory_iterator(temp.path()))
            if (e.path().filename().string().rfind("bestStars.unreadable-", 0) == 0) return true;
        return false;
    }
    testing_support::TempFolder temp{"spook-stars"};
    host::log::Capture log;
};

TEST_F(BestStarsRecord, ABetterResultIsSavedAtOnceAndKeptAWorseOneNeverLowersIt) {
    {
        BestStars stars = open();
        EXPECT_EQ(stars.Best(2), 0) << "no file: nothing won yet";
        EXPECT_TRUE(stars.Keep(2, 2));
        // The place in Stars is the level index: keeping level 2 first fills levels 0 and 1 with
        // 0.
        EXPECT_EQ(stored(), R"({"Version":1,"Stars":[0,0,2]})");
        EXPECT_FALSE(stars.Keep(2, 1));
        EXPECT_TRUE(stars.Keep(0, 3));
        EXPECT_FALSE(stars.Keep(-1, 3));
        EXPECT_FALSE(stars.Keep(1, 4)) << "no level has a fourth star";
    }
    BestStars again = open();
    EXPECT_EQ(again.Best(0), 3);
    EXPECT_EQ(again.Best(2), 2);
    EXPECT_EQ(again.Best(7), 0);
    EXPECT_TRUE(log.texts(host::log::Level::Error).empty());
    EXPECT_FALSE(fs::exists(temp / "prefs.json")) << "the player record is not touched";
}

struct BrokenCase {
    const char* name;
    const char* text;
    int level0, level1;  // read back
    const char* mended;  // the store's record after reading
    const char* logLine;
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenRecords : public BestStarsRecord, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenRecords, AreOneErrorLineWhatCanBeReadStaysAndTheTextIsKeptAside) {
    const BrokenCase& c = GetParam();
    store(c.text);
    {
        BestStars stars = open();
        EXPECT_EQ(stars.Best(0), c.level0);
        EXPECT_EQ(stars.Best(1), c.level1);
    }
    EXPECT_TRUE(log.contains(c.logLine))
        << ::testing::PrintToString(log.texts(host::log::Level::Error));
    // Two levels were read, yet the broken text may be reported just once.
    EXPECT_EQ(log.texts(host::log::Level::Error).size(), 1u);
    EXPECT_TRUE(keptAside());
    EXPECT_EQ(stored(), c.mended);
    log.clear();
    open();
    EXPECT_TRUE(log.texts(host::log::Level::Error).empty()) << "mended: said once";
}

// A text that does not parse loses even the 3 that stands in it, while one that parses is mended
// entry by entry: [3,9] keeps the 3 and turns the 9, which is over three stars, into 0. A missing
// version costs no stars; 1 is filled in.
INSTANTIATE_TEST_SUITE_P(
    Texts, BrokenRecords,
    ::testing::Values(BrokenCase{"not json", "{\"Version\":1,\"Stars\":[3", 0, 0,
                                 R"({"Version":1,"Stars":[]})", "are not a JSON object"},
                      BrokenCase{"not an object", "[3,2]", 0, 0, R"({"Version":1,"Stars":[]})",
                                 "are not a JSON object"},
                      BrokenCase{"a value out of range", R"({"Version":1,"Stars":[3,9]})", 3, 0,
                                 R"({"Version":1,"Stars":[3,0]})", "cannot be read (Stars[1])"},
                      BrokenCase{"stars of the wrong kind", R"({"Version":1,"Stars":"3,2"})", 0, 0,
                                 R"({"Version":1,"Stars":[]})", "cannot be read (Stars)"},
                      BrokenCase{"no version", R"({"Stars":[2,1]})", 2, 1,
                                 R"({"Version":1,"Stars":[2,1]})", "cannot be read (Version)"}));

TEST_F(BestStarsRecord, AFileThatIsNoJsonIsKeptAsideAndPlayGoesOnWithNone) {
    // Here the file itself is broken, not the record inside it, so the copy bears the file's name
    // and keptAside(), which looks for the record's name, would not find it.
    std::ofstream(temp / BestStars::kFileName) << "not json";
    BestStars stars = open();
    EXPECT_EQ(stars.Best(0), 0);
    EXPECT_TRUE(stars.Keep(0, 1));
    EXPECT_EQ(stored(), R"({"Version":1,"Stars":[1]})");
    bool copy = false;
    for (auto& e : fs::directory_iterator(temp.path()))
        copy |= e.path().filename().string().rfind("stars.json.unreadable-", 0) == 0;
    EXPECT_TRUE(copy) << "the broken file is kept as the player record's is";
}

TEST_F(BestStarsRecord, ARecordOfALaterVersionIsShownButNeverWrittenOver) {
    const std::string later = R"({"Version":2,"Stars":[3,1],"Medals":{"0":"gold"}})";
    store(later);
    BestStars stars = open();
    EXPECT_TRUE(stars.FromLaterVersion());
    EXPECT_EQ(stars.Best(0), 3);
    EXPECT_EQ(stars.Best(1), 1);
    EXPECT_TRUE(log.contains("of a later version of the game (format 2, this one knows 1)"));
    // Keep raises the result in memory, from 1 to 3 for level 1, while the file must stay equal to
    // the text stored above, Medals included.
    EXPECT_TRUE(stars.Keep(1, 3)) << "the player still sees the better result in this run";
    EXPECT_EQ(stars.Best(1), 3);
    EXPECT_EQ(stored(), later);
    EXPECT_FALSE(keptAside());
}

}  // namespace
