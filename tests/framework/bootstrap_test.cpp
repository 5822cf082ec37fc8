/*
 * Builds small scenes of game states and checks which calls their systems get, and in what order,
 * when a state is entered, changed, refused or restarted. Each test lays out its states inside
 * run(), which also carries out the entry into the first state. Probe systems record their steps
 * as strings such as "P1.init", and a hook on a probe lets a test act or throw in the middle of a
 * step. takeCalls() hands over what was recorded and starts afresh, so a bare call to it drops the
 * start-up steps. Bootstrap's states, records and last state are static and read without an
 * instance.
 */
#include "support/framework_fixture.h"

namespace fwtest {
namespace {

using Orvane::Bootstrap;
using Strings = std::vector<std::string>;

class BootstrapTest : public FrameworkTest {};

TEST_F(BootstrapTest, EverySystemHasItsThreeRecordsBeforeTheFirstInit) {
    Probe<1>* p = nullptr;
    bool sawRecords = false;
    run([&](host::Scene& s) {
        addFramework(s, {EGamestate::Loading});
        p = addSystem<Probe<1>>(addState(s, EGamestate::Loading, {}), "P1");
        // The records are looked at during init itself; checking only after run() would not show
        // that they came before it.
        p->hook = [&](const std::string& step) {
            if (step == "init")
                sawRecords = p->playerRecord() && p->configRecord() && p->gameRecord();
        };
    });
    EXPECT_TRUE(sawRecords);
    EXPECT_EQ(p->configRecord(), config.get());
    auto* installer = engine.scene().findFirst<Orvane::PlayerDataInstaller>();
    EXPECT_EQ(p->playerRecord(), installer->data.get());
    // The order of this list is fixed as well as its length, and the length is asserted first
    // because the next lines index it.
    ASSERT_EQ(Bootstrap::itemsToInject.size(), 3u);  // player record, config, game record
    EXPECT_EQ(Bootstrap::itemsToInject[0].get(), installer->data.get());
    EXPECT_EQ(Bootstrap::itemsToInject[2].get(), p->gameRecord());
}

TEST_F(BootstrapTest, InitRunsInTheEntryFrameAndUpdatesOnlyFromTheNext) {
    run([&](host::Scene& s) {
        addFramework(s, {EGamestate::Loading});
        addSystem<Probe<1>>(addState(s, EGamestate::Loading, {}), "P1");
    });
    EXPECT_EQ(takeCalls(), (Strings{"P1.init"}));
    frame();
    auto c = takeCalls();
    // Counted instead of compared as a whole list, since a frame with time running may add fixed
    // steps.
    EXPECT_EQ(std::count(c.begin(), c.end(), "P1.update"), 1);
    EXPECT_EQ(std::count(c.begin(), c.end(), "P1.init"), 0);
}

// The change takes effect inside B's update: all three old systems are disposed and D is
// initialised before that call returns. The loop then goes on with the old list, so C is still
// updated after its dispose, and D gets its first update only in the next frame.
TEST_F(BootstrapTest, ChangeFromOnUpdateMidListFinishesTheOldListAndHoldsTheNewState) {
    Probe<2>* b = nullptr;
    run([&](host::Scene& s) {
        addFramework(s, {EGamestate::Game});
        auto* game = addState(s, EGamestate::Game, {EGamestate::Win}, true);
        addSystem<Probe<1>>(game, "A");
        b = addSystem<Probe<2>>(game, "B");
        addSystem<Probe<3>>(game, "C");
        addSystem<Probe<4>>(addState(s, EGamestate::Win, {}), "D");
    });
    engine.setTimeScale(0);  // no physics steps: only per-frame calls
    frame();
    takeCalls();
    b->hook = [&](const std::string& step) {
        if (step == "update") {
            b->hook = nullptr;
            Bootstrap::ChangeGameState(EGamestate::Win);
        }
    };
    frame();
    EXPECT_EQ(takeCalls(), (Strings{"P1.update", "P2.update", "P1.dispose", "P2.dispose",
                                    "P3.dispose", "P4.init", "P3.update"}));
    EXPECT_EQ(Bootstrap::GetCurrentGamestate(), EGamestate::Win);
    EXPECT_EQ(Bootstrap::GetLastGamestate(), EGamestate::Game);
    frame();
    EXPECT_EQ(takeCalls(), (Strings{"P4.update"}));
}

// The change runs nested in L1's init, so the new state's system is initialised before L2, whose
// turn comes once the nested change returns. Loading is not marked as restarting, so leaving it
// disposes nothing.
TEST_F(BootstrapTest, ChangeFromOnInitIsCarriedOutInsideTheEntry) {
    run([&](host::Scene& s) {
        addFramework(s, {EGamestate::Loading});
        auto* loading = addState(s, EGamestate::Loading, {EGamestate::TapToStart});
        auto* first = addSystem<Probe<1>>(loading, "L1");
        first->hook = [](const std::string& step) {
            if (step == "init") Bootstrap::ChangeGameState(EGamestate::TapToStart);
        };
        addSystem<Probe<2>>(loading, "L2");
        addSystem<Probe<3>>(addState(s, EGamestate::TapToStart, {}), "T");
    });
    EXPECT_EQ(takeCalls(), (Strings{"P1.init", "P3.init", "P2.init"}));
    EXPECT_EQ(Bootstrap::GetCurrentGamestate(), EGamestate::TapToStart);
    // The first state counts as initialised although it was left halfway through its own entry.
    EXPECT_TRUE(Bootstrap::gameStates[0]->isInited);
}

// Win is not among the states Game allows. The refusal still goes through a leave and an entry of
// Game itself, visible here as dispose and init because the state is restarting; the last state
// therefore becomes Game too.
TEST_F(BootstrapTest, RefusedChangeLeavesAndReentersTheCurrentState) {
    run([&](host::Scene& s) {
        addFramework(s, {EGamestate::Game});
        addSystem<Probe<1>>(addState(s, EGamestate::Game, {}, true), "G");
        addState(s, EGamestate::Win, {});
    });
    takeCalls();
    Bootstrap::ChangeGameState(EGamestate::Win);
    EXPECT_TRUE(log.contains("Not allowed transition from Game to Win!"));
    EXPECT_EQ(takeCalls(), (Strings{"P1.dispose", "P1.init"}));
    EXPECT_EQ(Bootstrap::GetCurrentGamestate(), EGamestate::Game);
    EXPECT_EQ(Bootstrap::GetLastGamestate(), EGamestate::Game);
}

// The expected calls cover both changes together, there and back.
struct ReentryCase {
    bool restarting;
    Strings expected;
};

// gtest finds this by argument type to describe a case, so it has to stay in the namespace of
// ReentryCase.
void PrintTo(const ReentryCase& c, std::ostream* os) {
    *os << (c.restarting ? "restarting" : "not restarting") << ", expects "
        << ::testing::PrintToString(c.expected);
}

// The fixture already derives from gtest's Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ReentryTest : public BootstrapTest, public ::testing::WithParamInterface<ReentryCase> {};

TEST_P(ReentryTest, LeavingAndEnteringAgainFollowsTheRestartingFlag) {
    run([&](host::Scene& s) {
        addFramework(s, {EGamestate::Game});
        addSystem<Probe<1>>(addState(s, EGamestate::Game, {EGamestate::Win}, GetParam().restarting),
                            "G");
        addState(s, EGamestate::Win, {EGamestate::Game});
    });
    takeCalls();
    Bootstrap::ChangeGameState(EGamestate::Win);
    Bootstrap::ChangeGameState(EGamestate::Game);
    EXPECT_EQ(takeCalls(), GetParam().expected);
}

// A restarting state is disposed on leaving and initialised again on return. Without the flag it
// keeps what it has and neither call is made.
INSTANTIATE_TEST_SUITE_P(States, ReentryTest,
                         ::testing::Values(ReentryCase{true, {"P1.dispose", "P1.init"}},
                                           ReentryCase{false, {}}));

// The two strings name the same moment in different words: the first is matched against the hook
// and the call record, the second appears in the log.
struct ThrowingStepCase {
    std::string step;  // the probe's step that throws
    std::string call;  // the role's operation the error line names
};

void PrintTo(const ThrowingStepCase& c, std::ostream* os) {
    *os << c.call;
}

class ThrowingSystemTest : public BootstrapTest,
                           public ::testing::WithParamInterface<ThrowingStepCase> {};

// One system that throws in a role's call leaves the systems after it running, and the error
// names that system once, however often it throws.
TEST_P(ThrowingSystemTest, StopsOnlyItselfAndIsNamedOnce) {
    const std::string step = GetParam().step;
    Probe<1>* thrower = nullptr;
    run([&](host::Scene& s) {
        addFramework(s, {EGamestate::Game});
        auto* game = addState(s, EGamestate::Game, {EGamestate::Win}, true);
        // Added before the other system on purpose: only a system later in the list can show that
        // the round goes on after the throw.
        thrower = addSystem<Probe<1>>(game, "Thrower");
        thrower->hook = [step](const std::string& now) {
            if (now == step) throw std::runtime_error("boom");
        };
        addSystem<Probe<2>>(game, "Next");
        addState(s, EGamestate::Win, {EGamestate::Game});
    });
    for (int i = 0; i < 6; ++i) frame();  // updates, and fixed steps at 0.02 s
    for (int i = 0; i < 2; ++i) {         // left and entered again: dispose and init once more
        Bootstrap::ChangeGameState(EGamestate::Win);
        Bootstrap::ChangeGameState(EGamestate::Game);
    }
    frame();
    auto c = takeCalls();
    const auto thrown = std::count(c.begin(), c.end(), "P1." + step);
    // At least two throws are needed, or a single error line would prove nothing. Init happens
    // three times, once at the start and twice on re-entry; dispose happens twice.
    EXPECT_GE(thrown, 2);
    EXPECT_EQ(std::count(c.begin(), c.end(), "P2." + step), thrown);
    const std::string want =
        "Exception in Probe." + GetParam().call + " on /State Game/Thrower: boom";
    // The whole error log is compared, so a repeated line or an error from another system fails
    // too.
    EXPECT_EQ(log.texts(host::log::Level::Error), (Strings{want}));
}

INSTANTIATE_TEST_SUITE_P(Roles, ThrowingSystemTest,
                         ::testing::Values(ThrowingStepCase{"init", "OnInit"},
                                           ThrowingStepCase{"update", "OnUpdate"},
                                           ThrowingStepCase{"fixed", "OnFixedUpdate"},
                                           ThrowingStepCase{"dispose", "OnDispose"}));

// Dispose reaches the Win state as well, though it was never entered. The tutorial flag is changed
// only in memory beforehand, so finding it in the stored text shows that the restart saved it.
TEST_F(BootstrapTest, GameRestartDisposesEveryStateSavesAndReloadsNextFrame) {
    run([&](host::Scene& s) {
        addFramework(s, {EGamestate::Loading});
        addSystem<Probe<1>>(addState(s, EGamestate::Loading, {}), "L");
        addSystem<Probe<2>>(addState(s, EGamestate::Win, {}), "W");  // never entered
    });
    takeCalls();
    auto* installer = engine.scene().findFirst<Orvane::PlayerDataInstaller>();
    installer->data->WasTutorial = true;
    Bootstrap::GameRestart(0);
    EXPECT_EQ(takeCalls(), (Strings{"P1.dispose", "P2.dispose"}));
    EXPECT_EQ(
        prefs->get("saveKey").value_or(""),
        R"({"CurrentLevelIndex":0,"IsLevelRandom":false,"WasTutorial":true,"IsVibroOn":true,"IsSoundOn":true})");
    frame();  // the reload: start-up runs again and reads the saved record
    EXPECT_EQ(takeCalls().front(), "P1.init");
    // The installer is searched for again, because the pointer taken earlier belongs to the scene
    // before the reload.
    EXPECT_TRUE(engine.scene().findFirst<Orvane::PlayerDataInstaller>()->data->WasTutorial);
}

// Neither a probe of another number nor Orvane::GameSystem matches the one registered. A miss
// throws and does not return an empty result.
TEST_F(BootstrapTest, GetSystemFindsOnlyTheExactClass) {
    run([&](host::Scene& s) {
        addFramework(s, {EGamestate::Loading});
        addSystem<Probe<1>>(addState(s, EGamestate::Loading, {}), "L");
    });
    EXPECT_EQ(Bootstrap::GetSystem<Probe<1>>().tag, "P1");
    EXPECT_THROW(Bootstrap::GetSystem<Probe<2>>(), std::out_of_range);
    EXPECT_THROW(Bootstrap::GetSystem<Orvane::GameSystem>(), std::out_of_range);
}

TEST_F(BootstrapTest, ChangeWithoutAStateInstallerOnlyRecordsTheLastState) {
    run([&](host::Scene& s) { s.createObject("Boot")->addComponent<Bootstrap>(); });
    // Set by hand to a state used nowhere else in this test, so that an overwrite by the change
    // would show.
    Bootstrap::lastState = EGamestate::Lose;
    EXPECT_NO_THROW(Bootstrap::ChangeGameState(EGamestate::Win));
    EXPECT_EQ(Bootstrap::GetLastGamestate(), EGamestate::Lose);  // no current state to record
    EXPECT_THROW(Bootstrap::GetCurrentGamestate(), std::logic_error);
}

}  // namespace
}  // namespace fwtest
