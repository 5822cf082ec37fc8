/*
 * Exercises a state machine's guard on changes, its log lines and its registration of keys. Each
 * test builds its own Machine, and several use twoStates to fill it. States are added first,
 * SetState picks the starting one, and ChangeState is then tried. Delayed changes also need a
 * queue, which the test advances by hand instead of waiting.
 */
#include <gtest/gtest.h>

#include "framework/egamestate.h"
#include "framework/fsm_processor.h"
#include "host/core/deferred.h"
#include "host/core/log.h"

namespace {

using Orvane::EGamestate;
using Machine = Orvane::FSMProcessor<EGamestate, std::string>;

// Leaves m in Loading, with loadingAllows as the targets Loading may change to. Game may go back
// to Loading.
Machine& twoStates(Machine& m, std::vector<EGamestate> loadingAllows) {
    m.AddState(EGamestate::Loading, "loading", std::move(loadingAllows));
    m.AddState(EGamestate::Game, "game", {EGamestate::Loading});
    m.SetState(EGamestate::Loading);
    return m;
}

// allowed is the list given to Loading, the starting state. line is the whole expected log text;
// its level follows from changes.
struct GuardCase {
    std::vector<EGamestate> allowed;
    EGamestate target;
    bool changes;
    std::string line;
};

void PrintTo(const GuardCase& c, std::ostream* os) {
    *os << "allowed {";
    for (EGamestate s : c.allowed) *os << " " << Orvane::toString(s);
    *os << " }, to " << Orvane::toString(c.target) << (c.changes ? ": changes" : ": refused");
}

class GuardedChange : public ::testing::TestWithParam<GuardCase> {};

TEST_P(GuardedChange, LogsAndChangesOnlyWhenAllowed) {
    host::log::Capture log;
    Machine m;
    twoStates(m, GetParam().allowed);
    EXPECT_EQ(m.ChangeState(GetParam().target), GetParam().changes);
    EXPECT_EQ(m.currentStateKey, GetParam().changes ? GetParam().target : EGamestate::Loading);
    // The capture began before twoStates ran, so this also proves that adding states and SetState
    // log nothing. The ASSERT stops the test before lines()[0] would be read from an empty list.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, GetParam().line);
    EXPECT_EQ(log.lines()[0].level,
              GetParam().changes ? host::log::Level::Info : host::log::Level::Error);
}

// A state has no built-in right to change to itself: Loading to Loading is refused with an empty
// list and passes once Loading lists itself. A key without a name, here 7, is logged as its
// number.
INSTANTIATE_TEST_SUITE_P(
    Fsm, GuardedChange,
    ::testing::Values(
        GuardCase{{EGamestate::Game}, EGamestate::Game, true, "State changed to Game!"},
        GuardCase{{}, EGamestate::Game, false, "Not allowed transition from Loading to Game!"},
        GuardCase{
            {}, EGamestate::Loading, false, "Not allowed transition from Loading to Loading!"},
        GuardCase{{EGamestate::Loading}, EGamestate::Loading, true, "State changed to Loading!"},
        GuardCase{{}, EGamestate(7), false, "Not allowed transition from Loading to 7!"}));

TEST(FsmProcessor, AKeyWithoutAllowedListAllowsEveryChange) {
    host::log::Capture log;
    Machine m;
    // This goes around AddState, which would store a list as well. An empty list would refuse the
    // change, as the guard cases show.
    m.states.emplace_back(EGamestate::Win, "win");  // registered without an allowed list
    m.AddState(EGamestate::Game, "game", {});
    m.SetState(EGamestate::Win);
    EXPECT_TRUE(m.ChangeState(EGamestate::Game));
    EXPECT_EQ(m.State, "game");
}

TEST(FsmProcessor, AnAllowedKeyWithoutStateLogsTheChangeThenFails) {
    host::log::Capture log;
    Machine m;
    twoStates(m, {EGamestate::Win});
    // The guard and the log line come before the lookup of the target, so the message is already
    // written when the missing key throws.
    EXPECT_THROW(m.ChangeState(EGamestate::Win), std::out_of_range);
    EXPECT_TRUE(log.contains("State changed to Win!"));
    EXPECT_EQ(m.State, "loading");
}

TEST(FsmProcessor, KeysAreAcceptedOnceForStatesAndAllowedLists) {
    Machine m;
    m.AddState(EGamestate::Game, "game", {});
    EXPECT_THROW(m.AddState(EGamestate::Game, "again", {}), std::invalid_argument);
    // AddState has already stored a list for Game, though an empty one, so a second list is a
    // duplicate.
    EXPECT_THROW(m.AddTransition(EGamestate::Game, {}), std::invalid_argument);
    EXPECT_THROW(m.GetState(EGamestate::Win), std::out_of_range);
}

TEST(FsmProcessor, SetStateOnlySetsTheFirstState) {
    Machine m;
    twoStates(m, {});
    m.SetState(EGamestate::Game);
    EXPECT_EQ(m.State, "loading");
    Machine started(EGamestate::Win, "win");
    host::log::Capture log;
    EXPECT_FALSE(started.ChangeState(EGamestate::Win));  // the initial state allows nothing
}

TEST(FsmProcessor, DelayedChangeWaitsForRealTimeAndReportsErrors) {
    host::log::Capture log;
    host::DeferredQueue queue;
    Machine m;
    twoStates(m, {EGamestate::Game});
    m.useDeferredQueue(&queue);
    // The call only schedules the change: the state still reads Loading after run(0.4) and changes
    // in the later run that reaches the delay.
    m.ChangeState(EGamestate::Game, 0.5f);
    queue.run(0.4);
    EXPECT_EQ(m.currentStateKey, EGamestate::Loading);
    queue.run(0.5);
    EXPECT_EQ(m.currentStateKey, EGamestate::Game);

    m.ChangeState(EGamestate::Loading, 0.0f);  // at once
    EXPECT_EQ(m.currentStateKey, EGamestate::Loading);

    log.clear();
    // Loading allows Game, so this error can only come from the negative delay. The second one
    // comes from Win, which Loading does not list.
    m.ChangeState(EGamestate::Game, -1.0f);
    m.ChangeState(EGamestate::Win, 0.1f);
    queue.run(1.0);
    EXPECT_EQ(m.currentStateKey, EGamestate::Loading);
    EXPECT_EQ(log.texts(host::log::Level::Error).size(), 2u);
}

}  // namespace
