/*
 * Checks how an animator set-up held as parallel arrays of names becomes a graph of indexed states
 * and transitions, and which mistakes make that step throw. One valid set-up is the base: the
 * first test resolves it, and each bad case damages a fresh one before calling graph(), so the
 * message can be tied to the damage. The builder test starts from chained calls instead and
 * compares the arrays they fill.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/anim/animator_setup.h"

namespace {

using host::anim::AnimatorSetup;
using host::anim::ClipKind;

// A valid two-state set-up that each case below breaks in one way.
AnimatorSetup valid() {
    // The state arrays belong together by index, and so do the transition arrays: index 1 is state
    // Open with clip tilt and 0.5 s, and transition 1 runs from Open to Closed. A '*' source means
    // any state. entryState stays unset, which makes the first state the entry.
    AnimatorSetup s;
    s.assetName = "Chest";
    s.assetPath = "anim/Chest.json";
    s.boolParameters = {"open"};
    s.triggerParameters = {"slam"};
    s.stateNames = {"Closed", "Open"};
    s.stateClips = {"rest", "tilt"};
    s.stateLengths = {1, 0.5f};
    s.loopingStates = {"Open"};
    s.behaviourStates = {"Open"};
    s.behaviourClasses = {"LidEnd"};
    s.transitionFrom = {"Closed", "Open", "*"};
    s.transitionTo = {"Open", "Closed", "Closed"};
    s.transitionConditions = {"open", "!open atEnd", "slam"};
    return s;
}

TEST(AnimatorSetup, ResolvesStatesTransitionsAndConditions) {
    const AnimatorSetup s = valid();
    const auto& g = s.graph();
    ASSERT_EQ(g.states.size(), 2u);
    EXPECT_EQ(g.states[1].clip, ClipKind::Tilt);
    EXPECT_TRUE(g.states[1].loop);
    EXPECT_FALSE(g.states[0].loop);
    EXPECT_EQ(g.states[1].behaviours, std::vector<std::string>{"LidEnd"});
    ASSERT_EQ(g.transitions.size(), 3u);
    // The word atEnd becomes a flag and not a condition, so '!open atEnd' leaves one condition:
    // open, wanted false.
    EXPECT_TRUE(g.transitions[1].atEnd);
    ASSERT_EQ(g.transitions[1].conditions.size(), 1u);
    EXPECT_FALSE(g.transitions[1].conditions[0].wanted);
    // '*' matches no single state and resolves to -1.
    EXPECT_EQ(g.transitions[2].from, -1);
    EXPECT_EQ(g.entry, 0);
}

struct BadCase {
    const char* what;
    std::function<void(AnimatorSetup&)> breakIt;
    const char* message;  // part of the error
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case in words instead of
// raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.what << " -> " << c.message;
}

class BrokenSetup : public ::testing::TestWithParam<BadCase> {};

TEST_P(BrokenSetup, IsRejectedWithAMessageNamingTheSetupAndTheField) {
    AnimatorSetup s = valid();
    GetParam().breakIt(s);
    // An exception that is not a std::runtime_error escapes the catch and fails the test too.
    try {
        (void)s.graph();
        FAIL() << "accepted: " << GetParam().what;
    } catch (const std::runtime_error& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("'Chest' (anim/Chest.json)"), std::string::npos) << m;
        EXPECT_NE(m.find(GetParam().message), std::string::npos) << m;
    }
}

// Messages are matched as substrings. The index points at the offending entry: with two states and
// one length left after pop_back, stateLengths[1] is the missing one.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSetup,
    ::testing::Values(
        BadCase{"no states",
                [](AnimatorSetup& s) {
                    // All three arrays are emptied so that their lengths still agree. The
                    // transitions and the looping list go on naming states, so the check for an
                    // empty set-up has to report before those are resolved.
                    s.stateNames.clear(), s.stateClips.clear(), s.stateLengths.clear();
                },
                "stateNames[0]: a set-up needs at least one state"},
        BadCase{"unknown clip", [](AnimatorSetup& s) { s.stateClips[1] = "wiggle"; },
                "stateClips[1]: unknown clip 'wiggle'"},
        BadCase{"short array", [](AnimatorSetup& s) { s.stateLengths.pop_back(); },
                "stateLengths[1]: has 1 entries"},
        BadCase{"negative length", [](AnimatorSetup& s) { s.stateLengths[0] = -1; },
                "stateLengths[0]"},
        BadCase{"duplicate state", [](AnimatorSetup& s) { s.stateNames[1] = "Closed"; },
                "duplicate state 'Closed'"},
        BadCase{"duplicate parameter", [](AnimatorSetup& s) { s.triggerParameters = {"open"}; },
                "triggerParameters[0]: duplicate parameter 'open'"},
        BadCase{"unknown target", [](AnimatorSetup& s) { s.transitionTo[0] = "Ajar"; },
                "transitionTo[0]: no state named 'Ajar'"},
        BadCase{"unknown source", [](AnimatorSetup& s) { s.transitionFrom[1] = "Ajar"; },
                "transitionFrom[1]"},
        BadCase{"unknown parameter", [](AnimatorSetup& s) { s.transitionConditions[0] = "opn"; },
                "transitionConditions[0]: no parameter named 'opn'"},
        BadCase{"negated trigger", [](AnimatorSetup& s) { s.transitionConditions[2] = "!slam"; },
                "bool parameters only"},
        BadCase{"unconditional any-state", [](AnimatorSetup& s) { s.transitionConditions[2] = ""; },
                "transitionConditions[2]: a transition from any state needs a condition"},
        BadCase{"unknown looping state", [](AnimatorSetup& s) { s.loopingStates = {"Ajar"}; },
                "loopingStates[0]"},
        BadCase{"unpaired behaviour", [](AnimatorSetup& s) { s.behaviourClasses.push_back("X"); },
                "behaviourClasses"},
        BadCase{"unknown entry", [](AnimatorSetup& s) { s.entryState = "Ajar"; }, "entryState"}));

// state() takes name, clip, length, loop and amount. Shut omits the last two, so it does not loop
// and its amount is 1.
TEST(AnimatorSetupBuilder, BuildsTheSameFieldsLevelDataWould) {
    auto s = host::anim::AnimatorSetupBuilder("Door")
                 .boolParameter("open")
                 .state("Shut", ClipKind::Rest, 1)
                 .state("Swing", ClipKind::Tilt, 0.5f, true, 2)
                 .transition("Shut", "Swing", "open")
                 .entry("Swing")
                 .build();
    EXPECT_EQ(s->stateClips, (std::vector<std::string>{"rest", "tilt"}));
    EXPECT_EQ(s->stateAmounts, (std::vector<float>{1, 2}));
    EXPECT_EQ(s->loopingStates, std::vector<std::string>{"Swing"});
    EXPECT_EQ(s->graph().entry, 1);
    // State B is never added, so the chain throws instead of handing out a set-up.
    EXPECT_THROW(host::anim::AnimatorSetupBuilder()
                     .state("A", ClipKind::Rest, 1)
                     .transition("A", "B", "")
                     .build(),
                 std::runtime_error);
}

}  // namespace
