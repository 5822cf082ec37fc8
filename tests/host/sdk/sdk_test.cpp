/*
 * Checks the analytics log and the social start-up against a real Engine stepped by hand.
 * Analytics calls go two ways, to a JSON lines file in a temporary folder and to the engine's
 * trace, and the tests compare both. Initialisation has to come first: events sent before it reach
 * neither place. The social service finishes its start-up on a later engine step, so those tests
 * call start(), step once and then look at what the callbacks recorded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/core/log.h"
#include "host/sdk/analytics.h"
#include "host/sdk/social_sdk.h"
#include "support/temp_folder.h"
#include "support/trace_recorder.h"

using namespace host;
using namespace host::sdk;

namespace {

constexpr float kFrame = 1.0f / 60;

// Parses one JSON value per line. A missing file gives an empty vector, while a blank or
// half-written line makes parse() throw and so fails the calling test.
std::vector<nlohmann::json> readLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// Members are built in the order declared, and the later ones need the earlier: the folder path
// comes from temp, analytics from the engine and folder, and the recorder from the engine. Keep
// that order when adding members.
struct AnalyticsFixture : ::testing::Test {
    testing_support::TempFolder temp{"spook-analytics"};
    std::filesystem::path folder = temp / "player";
    Engine engine;
    Analytics& analytics = Analytics::install(engine, folder);
    testing_support::TraceRecorder trace{engine, "analytics"};
};

TEST_F(AnalyticsFixture, EventsAreAppendedAsJsonLinesAndTraced) {
    analytics.initialize();
    analytics.designEvent("game start");
    analytics.designEvent("level start");
    analytics.progressionEvent(ProgressionStatus::Start, "0");
    analytics.progressionEvent(ProgressionStatus::Complete,
                               "Random Level. All levels are complited.");
    analytics.progressionEvent(ProgressionStatus::Fail, "3");

    auto lines = readLines(folder / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["kind"], "design");
    EXPECT_EQ(lines[0]["event"], "game start");
    EXPECT_EQ(lines[1]["event"], "level start");
    struct Want {
        const char* status;
        const char* progression;
    };
    const Want want[] = {
        {"Start", "0"}, {"Complete", "Random Level. All levels are complited."}, {"Fail", "3"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[2 + i]["kind"], "progression");
        EXPECT_EQ(lines[2 + i]["status"], want[i].status);
        EXPECT_EQ(lines[2 + i]["progression"], want[i].progression);
    }
    // The trace carries the initialisation and the same five events.
    ASSERT_EQ(trace.events.size(), 6u);
    EXPECT_EQ(trace.events[0]["kind"], "initialize");
    EXPECT_EQ(trace.events[5], lines[4]);
}

TEST_F(AnalyticsFixture, AppendsAcrossRunsOfTheGame) {
    analytics.initialize();
    analytics.designEvent("game start");
    // A second engine and Analytics on the same folder stand in for a restart. Two lines at the
    // end mean that the second run added to the file instead of truncating it.
    Engine next;
    Analytics again(next, folder);
    again.initialize();
    again.designEvent("game start");
    EXPECT_EQ(readLines(folder / "analytics.jsonl").size(), 2u);
}

TEST_F(AnalyticsFixture, TheFileIsRotatedPastItsSizeAndOnlyAFewOlderOnesAreKept) {
    // The limit is in bytes and small enough that 40 runs pass it many times over, so more
    // rotations happen than there are kept files and the oldest must be deleted.
    const std::uintmax_t limit = 1000;
    for (int run = 0; run < 40; ++run) {  // restarts, each adding a few hundred bytes
        Engine next;
        Analytics a(next, folder, limit);
        a.initialize();
        a.designEvent("game start");
        a.progressionEvent(ProgressionStatus::Start, std::to_string(run));
        a.progressionEvent(ProgressionStatus::Complete, std::to_string(run));
        EXPECT_LE(std::filesystem::file_size(a.file()), limit) << "run " << run;
    }
    // This instance is never initialised; it serves to work out the file names for the checks
    // below.
    Analytics a(engine, folder, limit);
    EXPECT_TRUE(std::filesystem::exists(a.rotatedFile(1)));
    EXPECT_TRUE(std::filesystem::exists(a.rotatedFile(Analytics::kKeptFiles)));
    EXPECT_FALSE(std::filesystem::exists(a.rotatedFile(Analytics::kKeptFiles + 1)));
    // Nothing is lost within what is kept: the newest events end the current file.
    auto lines = readLines(a.file());
    ASSERT_FALSE(lines.empty());
    // The last run has index 39, and its Complete event was the final one written.
    EXPECT_EQ(lines.back()["progression"], "39");
    for (int n = 1; n <= Analytics::kKeptFiles; ++n) {
        EXPECT_FALSE(readLines(a.rotatedFile(n)).empty());
        EXPECT_LE(std::filesystem::file_size(a.rotatedFile(n)), limit);
    }
}

TEST_F(AnalyticsFixture, EventsBeforeInitialisationAreDroppedWithAnError) {
    log::Capture capture;
    analytics.designEvent("level start");
    EXPECT_FALSE(std::filesystem::exists(folder / "analytics.jsonl"));
    EXPECT_EQ(capture.texts(log::Level::Error).size(), 1u);
    analytics.initialize();
    analytics.initialize();  // a second start changes nothing
    // The single entry is the first initialize(): neither the dropped event nor the repeated call
    // is traced.
    EXPECT_EQ(trace.events.size(), 1u);
}

TEST_F(AnalyticsFixture, UnwritableFolderIsReportedOnceAndTheGameGoesOn) {
    std::filesystem::create_directories(folder.parent_path());
    // An ordinary file now occupies the folder's path, so analytics.jsonl can't be created beneath
    // it.
    std::ofstream(folder) << "a file where the folder should be";
    analytics.initialize();
    log::Capture capture;
    analytics.designEvent("game start");
    analytics.designEvent("level start");
    // The capture began after initialize(), so the one error comes from the two events: the first
    // failure is reported and the second stays quiet. The trace still gets all three entries, as
    // it doesn't depend on the file.
    EXPECT_EQ(capture.texts(log::Level::Error).size(), 1u);
    EXPECT_EQ(trace.events.size(), 3u);
}

struct SocialFixture : ::testing::Test {
    Engine engine;
    SocialSdk& social = SocialSdk::install(engine);
    int initCalls = 0;
    std::vector<bool> shown;

    // The first callback runs on success and on failure alike, so it asks isInitialized() before
    // activating. initCalls therefore counts finished attempts, and activations() tells the
    // successful ones apart.
    void start() {
        social.initialize(
            [&] {
                ++initCalls;
                if (social.isInitialized()) social.activateApp();
            },
            [&](bool s) { shown.push_back(s); });
    }
};

TEST_F(SocialFixture, InitialisationCompletesOnTheMainThreadThenCallsBack) {
    EXPECT_FALSE(social.isInitialized());
    start();
    // initialize() must return before its callback runs; the step below delivers it.
    EXPECT_EQ(initCalls, 0);
    engine.step(kFrame);
    EXPECT_TRUE(social.isInitialized());
    EXPECT_EQ(initCalls, 1);
    EXPECT_EQ(social.activations(), 1);
}

TEST_F(SocialFixture, FailedInitialisationStillCallsBackUninitialised) {
    social.setFailInitialization(true);
    start();
    engine.step(kFrame);
    EXPECT_EQ(initCalls, 1);
    EXPECT_FALSE(social.isInitialized());
    EXPECT_EQ(social.activations(), 0);
}

TEST_F(SocialFixture, MinimiseAndRestoreReachTheHideCallback) {
    social.setGameShown(false);  // before initialisation: nobody listens yet
    start();
    // No step is taken after start(), so the hide callback has to be in place as soon as
    // initialize() returns. The earlier call, made before it, must not be replayed.
    social.setGameShown(false);
    social.setGameShown(true);
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

}  // namespace
