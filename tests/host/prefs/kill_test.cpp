// Writers of the player record killed at random moments, and two writers on one folder: a
// reader always finds a whole record, the old one or the new one.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "host/core/log.h"
#include "host/prefs/atomic_file.h"
#include "host/prefs/preferences.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using host::prefs::Preferences;

// Large enough that a write takes a while, so the kills land inside writes too.
const std::string kPayload(64 * 1024, 'p');

std::string record(long n) {
    return std::to_string(n) + ":" + kPayload;
}

// The number of the record in the file; -1 when there is no file yet. Fails the test on a
// torn or foreign record.
long readRecord(const fs::path& file, const char* key = "saveKey") {
    std::ifstream in(file, std::ios::binary);
    if (!in) return -1;
    std::string text((std::istreambuf_iterator<char>(in)), {});
    auto j = nlohmann::json::parse(text, nullptr, false);
    EXPECT_TRUE(j.is_object() && j.contains(key) && j[key].is_string())
        << "torn record of " << text.size() << " bytes";
    if (!j.is_object() || !j.contains(key) || !j[key].is_string()) return -2;
    std::string value = j[key].get<std::string>();
    auto colon = value.find(':');
    EXPECT_TRUE(colon != std::string::npos && value.substr(colon + 1) == kPayload);
    return std::stol(value.substr(0, colon));
}

// Runs body in a child process until it is killed.
template <class Body>
pid_t spawn(Body body) {
    pid_t child = ::fork();
    if (child == 0) {
        host::log::setStderr(false);
        body();
        ::_exit(0);
    }
    return child;
}

void killAndReap(pid_t child) {
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
}

TEST(PreferencesKill, AWriterKilledAtRandomMomentsLeavesTheOldRecordOrTheNew) {
    testing_support::TempFolder temp("spook-kill");
    fs::path folder = temp / "data";
    std::mt19937 random(2024);
    long seen = -1;
    for (long round = 0; round < 300; ++round) {
        pid_t writer = spawn([&] {
            Preferences p(folder);
            for (long i = 0;; ++i) p.set("saveKey", record(round * 1000000 + i));
        });
        ASSERT_GT(writer, 0);
        ::usleep(std::uniform_int_distribution<unsigned>(0, 4000)(random));
        killAndReap(writer);
        long now = readRecord(folder / "prefs.json");
        ASSERT_GE(now, seen) << "round " << round << ": an older record came back";
        seen = now;
    }
    EXPECT_GT(seen, 0) << "no save ever finished";
    // A start after the kills finds the last record and sweeps the writers' leftovers.
    Preferences after(folder);
    EXPECT_EQ(readRecord(folder / "prefs.json"), seen);
    for (auto& e : fs::directory_iterator(folder))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST(PreferencesKill, TwoWritersOnOneFolderNeverTearTheRecord) {
    testing_support::TempFolder temp("spook-two");
    struct Case {
        const char* name;
        std::function<void(const fs::path&, long)> write;  // writes records numbered from base
    };
    const Case cases[] = {
        {"two games",
         [](const fs::path& folder, long base) {
             Preferences p(folder);
             for (long i = 0;; ++i) p.set("saveKey", record(base + i));
         }},
        {"two writers without the lock",  // the temporary files alone keep them apart
         [](const fs::path& folder, long base) {
             for (long i = 0;; ++i)
                 host::prefs::writeFileAtomically(
                     folder / "prefs.json", nlohmann::json{{"saveKey", record(base + i)}}.dump());
         }},
    };
    for (const Case& c : cases) {
        fs::path folder = temp / c.name;
        fs::create_directories(folder);
        pid_t a = spawn([&] { c.write(folder, 0); });
        pid_t b = spawn([&] { c.write(folder, 1000000000); });
        // The first save may take a while on a busy disk (each one syncs); the reads that
        // count start once there is a record to read.
        for (int i = 0; i < 20000 && !fs::exists(folder / "prefs.json"); ++i) ::usleep(500);
        int whole = 0;
        for (int i = 0; i < 300 && !HasFailure(); ++i) {
            if (readRecord(folder / "prefs.json") >= 0) ++whole;
            ::usleep(500);
        }
        killAndReap(a);
        killAndReap(b);
        EXPECT_GT(whole, 0) << c.name << ": no record was ever written";
    }
}

}  // namespace
