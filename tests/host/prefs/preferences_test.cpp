/*
 * Checks a store of text values that lives as one JSON object in a folder, by opening Preferences
 * on prepared folders and then looking at both the store's answers and the bytes on disk. The
 * fixture gives each test a fresh temporary folder, and writeFile plants a record before a store
 * opens it. Problems with a record are logged while the store is being constructed, so a log
 * Capture has to exist first. A store that may not save still answers from memory, so what was
 * really saved is checked through the file or a second store. One writer holds a store at a time,
 * which is why many tests close one in an inner block before opening the next.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "host/core/log.h"
#include "host/prefs/preferences.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using host::prefs::Preferences;

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Names in folder that start with prefix.
std::vector<std::string> namesStarting(const fs::path& folder, const std::string& prefix) {
    std::vector<std::string> out;
    // rfind with position 0 can match only at the start of the name, which makes it a prefix test.
    // The iterator gives names in no set order, hence the sort below, and throws if the folder
    // does not exist.
    for (auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind(prefix, 0) == 0)
            out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

class PreferencesTest : public ::testing::Test {
protected:
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before chmod may take the read permission away. chmod also sets the mode exactly, whatever
    // the umask or an earlier file left.
    void writeFile(const std::string& text, mode_t mode = 0644) {
        fs::create_directories(folder);
        std::ofstream(folder / "prefs.json") << text;
        ::chmod((folder / "prefs.json").c_str(), mode);
    }
    // Must stay above folder, whose initialiser uses it.
    testing_support::TempFolder temp{"spook-prefs"};
    fs::path folder = temp / "data";  // made by the store (or writeFile) when needed
};

TEST_F(PreferencesTest, ValuesSurviveAReopenAndNoTemporaryFileIsLeft) {
    {
        Preferences p(folder);
        EXPECT_TRUE(p.saving());
        p.set("saveKey", R"({"CurrentLevelIndex":1})");
        p.set("other", "x");
        // Removing a key that was already saved shows that a removal reaches the file too.
        p.remove("other");
    }
    Preferences again(folder);
    EXPECT_EQ(again.get("saveKey").value_or(""), R"({"CurrentLevelIndex":1})");
    EXPECT_FALSE(again.has("other"));
    // The trailing dot leaves prefs.json itself out and catches any file named after it.
    EXPECT_TRUE(namesStarting(folder, "prefs.json.").empty());
}

// Each round plants a new broken record and starts a store on it, two rounds more than the number
// of copies kept. The texts expected at the end, 2 to 6, hold only while kKeptCopies is 5.
TEST_F(PreferencesTest, TextThatIsNoObjectIsKeptAsideWithItsModeAFewCopiesAtMost) {
    for (int i = 0; i < Preferences::kKeptCopies + 2; ++i) {
        std::string bad = "{broken " + std::to_string(i);
        writeFile(bad, 0600);
        host::log::Capture log;
        Preferences p(folder);
        EXPECT_FALSE(p.has("saveKey"));
        ASSERT_EQ(log.texts(host::log::Level::Error).size(), 1u);
        EXPECT_NE(log.texts(host::log::Level::Error)[0].find("kept as"), std::string::npos);
        p.set("saveKey", "fresh");  // the next start finds a good file; the copy stays
    }
    auto copies = namesStarting(folder, "prefs.json.unreadable-");
    ASSERT_EQ(copies.size(), std::size_t(Preferences::kKeptCopies));
    std::vector<std::string> texts;
    for (auto& c : copies) {
        texts.push_back(readAll(folder / c));
        struct stat st {};
        ASSERT_EQ(::stat((folder / c).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << c;
    }
    // Sorting as text gives the order of the rounds only because the numbers have one digit.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts.front(), "{broken 2");  // the two oldest went
    EXPECT_EQ(texts.back(), "{broken 6");
    struct stat st {};
    ASSERT_EQ(::stat((folder / "prefs.json").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);  // a rewrite keeps the record private too
}

TEST_F(PreferencesTest, ARecordThatExistsButCannotBeReadIsNeverOverwritten) {
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    // The folder has a file inside, so a plain remove could not clear it out of the way.
    std::vector<Case> cases{{"a folder in its place", [&] {
                                 fs::create_directories(folder / "prefs.json");
                                 std::ofstream(folder / "prefs.json" / "inside") << "x";
                             }}};
    // Mode 0200 lets the owner write but not read. Overwriting would be possible here, so an
    // intact file shows that the store held back.
    if (::geteuid() != 0)  // the superuser reads every file
        cases.push_back({"no read permission", [&] { writeFile(R"({"saveKey":"mine"})", 0200); }});
    for (auto& c : cases) {
        fs::remove_all(folder);
        c.make();
        host::log::Capture log;
        Preferences p(folder);
        ASSERT_EQ(log.texts(host::log::Level::Error).size(), 1u) << c.name;
        EXPECT_NE(log.texts(host::log::Level::Error)[0].find("cannot be read"), std::string::npos)
            << log.texts(host::log::Level::Error)[0];
        EXPECT_FALSE(p.saving()) << c.name;
        EXPECT_NO_THROW(p.set("saveKey", "defaults"));
        EXPECT_EQ(p.get("saveKey").value_or(""), "defaults");  // play goes on in memory
        // Only the permission case leaves a regular file. It is made readable first so the test
        // itself can compare the text.
        if (fs::is_regular_file(folder / "prefs.json")) {
            ::chmod((folder / "prefs.json").c_str(), 0600);
            EXPECT_EQ(readAll(folder / "prefs.json"), R"({"saveKey":"mine"})") << c.name;
        } else {
            EXPECT_TRUE(fs::is_directory(folder / "prefs.json")) << c.name;
        }
    }
}

// The store offers only text values, so the number and the object count as absent, and a single
// error names both. A save writes the whole file again, so it has to carry along the values it
// could not offer.
TEST_F(PreferencesTest, AValueThatIsNoTextCostsOnlyItselfAndStaysInTheFile) {
    writeFile(R"({"saveKey":"progress","volume":3,"window":{"size":[540,960]}})");
    host::log::Capture log;
    Preferences p(folder);
    EXPECT_EQ(p.get("saveKey").value_or(""), "progress");
    EXPECT_FALSE(p.has("volume"));
    ASSERT_EQ(log.texts(host::log::Level::Error).size(), 1u);
    EXPECT_NE(log.texts(host::log::Level::Error)[0].find(R"("volume", "window")"),
              std::string::npos);
    p.set("saveKey", "more progress");
    auto j = nlohmann::json::parse(readAll(folder / "prefs.json"));
    EXPECT_EQ(j["saveKey"], "more progress");
    EXPECT_EQ(j["volume"], 3);
    EXPECT_EQ(j["window"]["size"][1], 960);
}

TEST_F(PreferencesTest, ASecondInstanceOnTheFolderIsToldAndSavesNothing) {
    Preferences first(folder);
    first.set("saveKey", "first");
    {
        host::log::Capture log;
        Preferences second(folder);
        ASSERT_EQ(log.texts(host::log::Level::Error).size(), 1u);
        EXPECT_NE(log.texts(host::log::Level::Error)[0].find("Another instance"),
                  std::string::npos);
        EXPECT_EQ(second.get("saveKey").value_or(""), "first");  // it reads the progress
        EXPECT_FALSE(second.saving());
        second.set("saveKey", "second");
    }
    // This temporary store opens while first still holds the folder, so it too only reads. Finding
    // "first" proves that the second store's value stayed in memory.
    EXPECT_EQ(Preferences(folder).get("saveKey").value_or(""), "first");
    // Closing the other stores must not have cost the first one its right to save.
    first.set("saveKey", "first again");
    EXPECT_EQ(nlohmann::json::parse(readAll(folder / "prefs.json"))["saveKey"], "first again");
}

// A read-only store plays from the record it finds and leaves the folder exactly as it was:
// no write, no lock (the owner can still save), no copy of a record it cannot read.
TEST_F(PreferencesTest, AReadOnlyStoreReadsTheRecordAndNeverTouchesTheFolder) {
    // The value is itself JSON text, so its quotes are escaped inside the file and come back plain
    // from get.
    writeFile(R"({"saveKey":"{\"CurrentLevelIndex\":3}"})");
    {
        Preferences copy(folder, Preferences::ReadOnly{});
        EXPECT_EQ(copy.get("saveKey").value_or(""), R"({"CurrentLevelIndex":3})");
        EXPECT_FALSE(copy.saving());
        copy.set("saveKey", R"({"CurrentLevelIndex":1})");
        EXPECT_EQ(copy.get("saveKey").value_or(""), R"({"CurrentLevelIndex":1})");
        // Opened while the read-only copy is still alive: it could not save if the copy held the
        // lock.
        Preferences owner(folder);
        EXPECT_TRUE(owner.saving());
    }
    EXPECT_EQ(nlohmann::json::parse(readAll(folder / "prefs.json"))["saveKey"],
              R"({"CurrentLevelIndex":3})");

    // The same kind of text makes an ordinary store set a copy aside; here the file must stay as
    // it is, with nothing beside it.
    writeFile("not a record");
    {
        host::log::Capture log;
        Preferences copy(folder, Preferences::ReadOnly{});
        EXPECT_FALSE(copy.has("saveKey"));
    }
    EXPECT_EQ(readAll(folder / "prefs.json"), "not a record");
    EXPECT_TRUE(namesStarting(folder, "prefs.json.").empty());
}

// The links occupy temporary names a save might pick: the plain one, and fifty numbered ones
// carrying this process's id. They are made after the store opens, so they are in place when the
// ten saves run. Each save must get past them, leaving the target's text alone and the last value
// readable.
TEST_F(PreferencesTest, APlantedLinkIsNeverWrittenThrough) {
    auto victim = temp / "victim.txt";
    std::ofstream(victim) << "keep me";
    Preferences p(folder);
    fs::create_symlink(victim, folder / "prefs.json.tmp");
    for (int n = 0; n < 50; ++n)
        fs::create_symlink(victim, folder / ("prefs.json.tmp-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(n)));
    for (int i = 0; i < 10; ++i) p.set("saveKey", "value " + std::to_string(i));
    EXPECT_EQ(readAll(victim), "keep me");
    EXPECT_EQ(Preferences(folder).get("saveKey").value_or(""), "value 9");
}

// Two bad records under one key get a file each, and unreadable returns the later one. A key with
// a path in it must not create a file outside the folder: "../escape" would land directly in temp.
// A store built without a folder keeps its unreadable text in memory.
TEST_F(PreferencesTest, UnreadableRecordsAreKeptBesideTheStoreEachOfThem) {
    {
        Preferences p(folder);
        p.keepUnreadable("saveKey", "{level 3");
        p.keepUnreadable("saveKey", "{level 4");
        p.keepUnreadable("../escape", "x");
    }
    EXPECT_EQ(Preferences(folder).unreadable("saveKey").value_or(""), "{level 4");
    EXPECT_EQ(namesStarting(folder, "saveKey.unreadable-").size(), 2u);
    EXPECT_FALSE(fs::exists(temp / "escape.unreadable.txt"));
    Preferences memory;
    memory.set("a", "b");
    memory.keepUnreadable("a", "zz");
    EXPECT_EQ(memory.unreadable("a").value_or(""), "zz");
    EXPECT_FALSE(memory.persistent());
}

// The brackets balance, so the text is valid JSON and only its depth makes it unreadable. Unlike a
// value of the wrong type, this costs the whole record, including the good saveKey.
TEST_F(PreferencesTest, DeepNestingIsAnUnreadableRecordNotACrash) {
    writeFile(R"({"saveKey":"x","deep":)" + std::string(100000, '[') + std::string(100000, ']') +
              "}");
    host::log::Capture log;
    Preferences p(folder);
    EXPECT_FALSE(p.has("saveKey"));
    ASSERT_EQ(log.texts(host::log::Level::Error).size(), 1u);
    EXPECT_NE(log.texts(host::log::Level::Error)[0].find("nested deeper than 256 levels"),
              std::string::npos);
}

// The old value is copied because setenv may invalidate the pointer from getenv. The environment
// belongs to the whole process, so it is put back for later tests; EXPECT, unlike ASSERT, lets the
// test run on to that step after a failure.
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

namespace {

// Both stores use the same key, so a shared file would show as one value overwriting the other.
// The read-only stores can look while both writers are open. The lock is named after the store,
// stars.lock for stars.json, and a second writer on that name is refused while other lives.
TEST_F(PreferencesTest, AStoreOfItsOwnNameSharesTheFolderButNeitherItsFileNorItsLock) {
    Preferences record(folder);
    Preferences other(folder, "stars.json");
    EXPECT_TRUE(record.saving());
    EXPECT_TRUE(other.saving()) << "its own lock, not the record's";
    record.set("saveKey", "a");
    other.set("saveKey", "b");
    EXPECT_EQ(Preferences(folder, Preferences::ReadOnly{}).get("saveKey").value_or(""), "a");
    EXPECT_EQ(
        Preferences(folder, Preferences::ReadOnly{}, "stars.json").get("saveKey").value_or(""),
        "b");
    EXPECT_TRUE(fs::exists(folder / "stars.lock"));
    EXPECT_FALSE(Preferences(folder, "stars.json").saving()) << "one writer a store at a time";
}

}  // namespace
