/*
 * Builds small scenes of framework, state and system objects and checks how the start step turns
 * them into the running states. Each test describes its scene in the builder passed to run, then
 * reads the captured log, the static members of Bootstrap and the list of calls that the probe
 * systems record. A wrong configuration has to leave the statics empty and no system entered.
 * Valid ones are mostly judged by which systems were entered and in what order.
 */
#include "support/framework_fixture.h"

namespace fwtest {
namespace {

using Orvane::Bootstrap;
using Strings = std::vector<std::string>;

// Adds nothing to the fixture, but gives these tests their own suite name and is the type the
// failure builders take.
class GameStateInstallerTest : public FrameworkTest {};

// build receives the fixture as an argument because the lambdas are written outside any test body
// and have no this. name becomes part of the test name, so it must be unique and hold only
// letters, digits and underscores.
struct FailureCase {
    const char* name;
    std::function<void(GameStateInstallerTest&, host::Scene&)> build;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class InstallerFailure : public GameStateInstallerTest,
                         public ::testing::WithParamInterface<FailureCase> {};

TEST_P(InstallerFailure, EndsTheStartStepBeforePublishing) {
    // A failed start does not throw out of run. It shows only in the log and in what Bootstrap
    // holds afterwards, so both are checked.
    run([&](host::Scene& s) { GetParam().build(*this, s); });
    EXPECT_FALSE(log.texts(host::log::Level::Error).empty());
    EXPECT_TRUE(Bootstrap::gameStates.empty());
    EXPECT_FALSE(Bootstrap::currentState);
    EXPECT_TRUE(calls().empty());  // nothing was entered
}

INSTANTIATE_TEST_SUITE_P(
    Config, InstallerFailure,
    ::testing::Values(FailureCase{"DuplicateSystemClass",
                                  [](GameStateInstallerTest& t, host::Scene& s) {
                                      t.addFramework(s, {EGamestate::Loading});
                                      // The two Probe<1> systems sit in different states, so a
                                      // system class has to be unique across the whole scene and
                                      // not just within one state.
                                      t.addSystem<Probe<1>>(t.addState(s, EGamestate::Loading, {}),
                                                            "A");
                                      t.addSystem<Probe<1>>(t.addState(s, EGamestate::Game, {}),
                                                            "B");
                                  }},
                      FailureCase{"DuplicateState",
                                  [](GameStateInstallerTest& t, host::Scene& s) {
                                      t.addFramework(s, {EGamestate::Loading});
                                      t.addState(s, EGamestate::Loading, {});
                                      // Two state objects with the same key leave no single answer
                                      // to which one the key means.
                                      t.addState(s, EGamestate::Loading, {});
                                  }},
                      FailureCase{"MissingExtraState",
                                  [](GameStateInstallerTest& t, host::Scene& s) {
                                      t.addFramework(s, {EGamestate::Loading});
                                      auto* st = t.addState(s, EGamestate::Loading, {});
                                      st->useAdditionalStates = true;
                                      // Game is named as an extra state, but the scene has no
                                      // state object for it.
                                      st->additionalStatesInTheEnd = {EGamestate::Game};
                                  }},
                      FailureCase{"MissingInitialState",
                                  [](GameStateInstallerTest& t, host::Scene& s) {
                                      // The startup order begins with Game while only Loading
                                      // exists, so there is nothing to enter first.
                                      t.addFramework(s, {EGamestate::Game});
                                      t.addState(s, EGamestate::Loading, {});
                                  }},
                      FailureCase{"EmptyOrder",
                                  [](GameStateInstallerTest& t, host::Scene& s) {
                                      // An empty order names no first state at all.
                                      t.addFramework(s, {});
                                      t.addState(s, EGamestate::Loading, {});
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameStateInstallerTest, StartupOrderEntersEachStateAndLogsTheChangeOnce) {
    run([&](host::Scene& s) {
        addFramework(s, {EGamestate::Loading, EGamestate::TapToStart});
        addSystem<Probe<1>>(addState(s, EGamestate::Loading, {EGamestate::TapToStart}), "L");
        addSystem<Probe<2>>(addState(s, EGamestate::TapToStart, {}), "T");
    });
    frame();
    frame();
    auto c = takeCalls();
    // Only the first two entries are compared, since the two frames may add update calls after
    // them. Leaving Loading puts no P1.dispose between the two inits.
    EXPECT_EQ(Strings(c.begin(), c.begin() + 2), (Strings{"P1.init", "P2.init"}));
    // Both startup states are entered during the start itself, so Loading is already left when the
    // first frame updates.
    EXPECT_EQ(std::count(c.begin(), c.end(), "P1.update"), 0);
    // Two states give one line: entering the first state is not a change and logs nothing.
    EXPECT_EQ(log.texts(host::log::Level::Info), (Strings{"State changed to TapToStart!"}));
}

TEST_F(GameStateInstallerTest, RefusedStartupChangeReentersTheFirstState) {
    run([&](host::Scene& s) {
        addFramework(s, {EGamestate::Loading, EGamestate::TapToStart});
        addSystem<Probe<1>>(addState(s, EGamestate::Loading, {}, true), "L");
        addState(s, EGamestate::TapToStart, {});
    });
    EXPECT_TRUE(log.contains("Not allowed transition from Loading to TapToStart!"));
    // Loading allows no target, so the second step of the order is refused. The current state is
    // still left and entered again, which is why P1 shows init, dispose, init instead of a single
    // init.
    EXPECT_EQ(takeCalls(), (Strings{"P1.init", "P1.dispose", "P1.init"}));
    EXPECT_EQ(Bootstrap::GetCurrentGamestate(), EGamestate::Loading);
}

TEST_F(GameStateInstallerTest, OnlyActiveDirectChildrenAreSystems) {
    run([&](host::Scene& s) {
        addFramework(s, {EGamestate::Loading});
        auto* st = addState(s, EGamestate::Loading, {});
        addSystem<Probe<1>>(st, "Active");
        addSystem<Probe<2>>(st, "Inactive")->gameObject().setActive(false);
        // Probe<3> hangs below Holder, two levels under the state object, so it must not be picked
        // up although it is active.
        auto* holder = s.createObject("Holder", &st->transform());
        s.createObject("Grandchild", &holder->transform())->addComponent<Probe<3>>();
    });
    EXPECT_EQ(takeCalls(), (Strings{"P1.init"}));
    EXPECT_EQ(Bootstrap::systems.size(), 1u);
    // Passing true lets the search find the switched-off object, and at(0) would throw if it were
    // missing. The null record shows that injection passed it by.
    auto* inactive = engine.scene().findAll<Probe<2>>(true).at(0);
    EXPECT_EQ(inactive->playerRecord(), nullptr);  // no injection either
}

TEST_F(GameStateInstallerTest, ExtraStatesMayNameLaterStatesAndTheirFlagsGateThem) {
    run([&](host::Scene& s) {
        addFramework(s, {EGamestate::Game});
        auto* game = addState(s, EGamestate::Game, {});
        game->useAdditionalStates = true;
        // Tutorial and Win get their state objects further down, so extra keys can only be
        // resolved once all states of the scene are collected.
        game->additionalStatesInTheBegining = {EGamestate::Tutorial};
        game->additionalStatesInTheEnd = {EGamestate::Win};
        addSystem<Probe<1>>(game, "G");
        addSystem<Probe<2>>(addState(s, EGamestate::Tutorial, {}), "T");
        auto* win = addState(s, EGamestate::Win, {});
        win->additionalStatesInTheEnd = {EGamestate::Game};  // ignored: useAdditionalStates is off
        addSystem<Probe<3>>(win, "W");
    });
    // Entering Game runs the systems of the beginning list (P2), then its own (P1), then those of
    // the end list (P3).
    EXPECT_EQ(takeCalls(), (Strings{"P2.init", "P1.init", "P3.init"}));
    // Index 2 is Win, the third state added. Its list holds only itself; with the flag on, Game
    // would be counted too.
    EXPECT_EQ(Bootstrap::gameStates[2]->StatesIncludingSubstates.size(), 1u);
}

TEST_F(GameStateInstallerTest, ChangesAreTracedWithTheirNames) {
    std::vector<nlohmann::json> traced;
    // The listener has to be in place before run, because the traced change happens during the
    // start.
    engine.trace().listen([&](std::string_view type, const nlohmann::json& j) {
        if (type == "state") traced.push_back(j);
    });
    run([&](host::Scene& s) {
        addFramework(s, {EGamestate::Loading, EGamestate::TapToStart});
        addState(s, EGamestate::Loading, {EGamestate::TapToStart});
        addState(s, EGamestate::TapToStart, {});
    });
    // One record for two states: entering the first state is not traced, just as it is not logged.
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0],
              (nlohmann::json{{"from", "Loading"}, {"to", "TapToStart"}, {"allowed", true}}));
}

// A system registered the wrong way (r.addComponent<Stray>(), no base): the registry sees no
// GameSystem above it, so the injection would skip its records.
class Stray : public Orvane::GameSystem, public Orvane::IIniting {
    HOST_COMPONENT(Stray)
    void OnInit() override { calls().push_back("Stray.init"); }
};

TEST_F(GameStateInstallerTest, ASystemRegisteredWithoutItsBaseStopsTheStartNamingIt) {
    // The registry is global and outlives the test, so the static makes the registration happen
    // once per process, even when the tests are repeated in one run.
    static const bool registered = [] {
        host::data::Registry::global().addComponent<Stray>();
        return true;
    }();
    (void)registered;
    run([&](host::Scene& s) {
        addFramework(s, {EGamestate::Loading});
        addSystem<Stray>(addState(s, EGamestate::Loading, {}), "Wanderer");
    });
    const Strings errors = log.texts(host::log::Level::Error);
    // Exactly one error means the start stops at this system. The ASSERT also guards the errors[0]
    // reads that follow.
    ASSERT_EQ(errors.size(), 1u);
    // The message has to give the class, the path of the object in the scene and the missing base,
    // so that the wrong registration can be found from the log alone.
    EXPECT_NE(errors[0].find("system Stray on /State Loading/Wanderer is registered without its "
                             "base GameSystem"),
              std::string::npos)
        << errors[0];
    EXPECT_TRUE(Bootstrap::gameStates.empty());
    EXPECT_TRUE(calls().empty());
}

}  // namespace
}  // namespace fwtest
