/*
 * Checks that haptic calls reach both the installed backend and the engine's trace, and that the
 * trace is still written when no backend is given.
 */
#include <gtest/gtest.h>

#include "host/haptics/haptics.h"
#include "support/trace_recorder.h"

using namespace host;
using namespace host::haptics;

namespace {

// Writes down the name of each call. The list belongs to the test and is only borrowed here,
// because the backend itself is handed over to Haptics; the list must therefore outlive it.
struct CountingBackend final : HapticsBackend {
    std::vector<std::string>* calls;
    explicit CountingBackend(std::vector<std::string>* c) : calls(c) {}
    void play(HapticType t) override { calls->emplace_back(toString(t)); }
    void vibrate() override { calls->emplace_back("vibrate"); }
    void stopAll() override { calls->emplace_back("stopAll"); }
};

TEST(Haptics, EveryCallReachesTheBackendAndTheTrace) {
    Engine engine;
    std::vector<std::string> calls;
    Haptics& h = Haptics::install(engine, std::make_unique<CountingBackend>(&calls));
    testing_support::TraceRecorder trace(engine, "haptic");

    h.success();
    h.failure();
    h.rigidImpact();
    h.heavyImpact();
    h.vibrate();
    h.stopAll();

    // Backend and trace are held against the same list, so names and order have to agree in both.
    const std::vector<std::string> want{"success",     "failure", "rigidImpact",
                                        "heavyImpact", "vibrate", "stopAll"};
    EXPECT_EQ(calls, want);
    ASSERT_EQ(trace.events.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(trace.events[i]["kind"], want[i]);
}

TEST(Haptics, HeadlessDefaultFeelsNothingButStillRecords) {
    Engine engine;
    Haptics& h = Haptics::install(engine);
    testing_support::TraceRecorder trace(engine, "haptic");
    h.heavyImpact();
    ASSERT_EQ(trace.events.size(), 1u);
    EXPECT_EQ(trace.events[0]["kind"], "heavyImpact");
}

}  // namespace
