// The frame loop: the order of one frame, start steps, the deferred step, scene loads, hooks.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/core/engine.h"
#include "host/core/log.h"
#include "probe.h"

namespace {

using host::Engine;
using host::FramePhase;
using host::Scene;
using spook_test::addProbe;
using spook_test::Journal;
using spook_test::kFrame;
using spook_test::only;
using spook_test::Probe;

// The journal is captured by reference and must stay alive while the hooks can run; p is captured
// by value because the loop variable is gone by then.
void journalHooks(Engine& engine, Journal& j) {
    for (FramePhase p : {FramePhase::SceneUnloading, FramePhase::SceneLoaded, FramePhase::Physics,
                         FramePhase::Navigation, FramePhase::Input, FramePhase::Animation,
                         FramePhase::Tween, FramePhase::Render})
        engine.addHook(p, [&j, p] { j.push_back(std::string("hook.") + host::framePhaseName(p)); });
}

// Gives -1 for a line that is not in the journal, which compares as earlier than any real
// position.
std::ptrdiff_t indexOf(const Journal& j, const std::string& line) {
    auto it = std::find(j.begin(), j.end(), line);
    return it == j.end() ? -1 : it - j.begin();
}

// One component with one hook per phase pins the whole sequence, so a step that moves, repeats or
// goes missing changes the journal.
TEST(FrameLoop, OneFrameRunsTheStepsInContractOrder) {
    Engine engine;
    Journal j;
    journalHooks(engine, j);
    engine.setSceneList({[&](Scene& s) {
        Probe* p = addProbe(s, j, "a");
        p->on["update"] = [&](Probe& self) {
            // Posted during update but run after lateUpdate. The owner is &self, which is still
            // alive at that point although lateUpdate has already asked for its destruction.
            self.engine().deferred().post([&] { j.push_back("deferred"); }, &self);
        };
        // The request is carried out after rendering, which is why onDisable and onDestroy close
        // the expected list, behind "hook.Render".
        p->on["lateUpdate"] = [](Probe& self) { self.scene().destroy(self.gameObject()); };
    }});
    // Only asks for the load; it is carried out at the start of the next step, so the scene hooks
    // and creation callbacks land inside the measured frame.
    engine.loadScene(0);
    engine.step(0.02f);  // exactly one fixed step
    Journal want{
        "hook.SceneUnloading", "a.awake",      "a.onEnable",      "hook.SceneLoaded", "a.start",
        "a.fixedUpdate",       "hook.Physics", "hook.Navigation", "hook.Input",       "a.update",
        "hook.Animation",      "hook.Tween",   "a.lateUpdate",    "deferred",         "hook.Render",
        "a.onDisable",         "a.onDestroy"};
    EXPECT_EQ(j, want);
}

TEST(FrameLoop, StartStepsRunInAscendingPriorityThenCreationOrder) {
    Engine engine;
    Journal j;
    struct Case {
        const char* tag;
        int priority;
    };
    // Listed out of order on purpose, with two ties. Sorted by priority they give -5, 0, 0, 10,
    // 10, 100, 500, and within a tie the one created first leads: sys1 before sys2, installer
    // before installer2.
    const Case cases[] = {{"boot", 500},      {"sys1", 0},     {"installer", 10}, {"early", -5},
                          {"installer2", 10}, {"inject", 100}, {"sys2", 0}};
    engine.setSceneList({[&](Scene& s) {
        for (auto& c : cases) addProbe(s, j, c.tag, c.priority);
    }});
    engine.loadScene(0);
    engine.step(kFrame);
    Journal starts{"early.start",      "sys1.start",   "sys2.start", "installer.start",
                   "installer2.start", "inject.start", "boot.start"};
    // The update pass follows the same order as the start steps, not the order of creation.
    Journal updates{"early.update",      "sys1.update",   "sys2.update", "installer.update",
                    "installer2.update", "inject.update", "boot.update"};
    // Awake ignores priority and follows creation, so boot comes first here although its 500 makes
    // it the last to start.
    Journal awakes{"boot.awake",       "sys1.awake",   "installer.awake", "early.awake",
                   "installer2.awake", "inject.awake", "sys2.awake"};
    EXPECT_EQ(only(j, "awake"), awakes);
    EXPECT_EQ(only(j, "start"), starts);
    EXPECT_EQ(only(j, "update"), updates);
    // Every creation callback comes before the first start step.
    EXPECT_LT(indexOf(j, "sys2.awake"), indexOf(j, "early.start"));
}

// Where a component is created during play, and the frame (1-based) of its first update.
struct CreatedDuringPlay {
    // Compared as text with the step names below, so a new place needs matching wiring in the
    // scene function or a hook, or nothing is spawned and the check on made fails.
    const char* where;
    int firstUpdateFrame;
};

void PrintTo(const CreatedDuringPlay& c, std::ostream* os) {
    *os << "made in " << c.where << ", first update in frame " << c.firstUpdateFrame;
}

class CreatedDuringPlayTest : public ::testing::TestWithParam<CreatedDuringPlay> {};

TEST_P(CreatedDuringPlayTest, GetsAwakeAtOnceAndStartBeforeItsFirstCallback) {
    const CreatedDuringPlay param = GetParam();
    const std::string where = param.where;
    Engine engine;
    Journal j;
    int frame = 0;
    bool made = false;
    // The maker's callbacks and the hook fire in each of the four frames, so the flag limits them
    // to one spawn. The two marker lines bracket the creation, to show what ran inside it.
    auto spawn = [&](Scene& s) {
        if (made) return;
        made = true;
        j.push_back("spawning");
        Probe* born = addProbe(s, j, "born");
        j.push_back("spawned");
        (void)born;
    };
    engine.setSceneList({[&](Scene& s) {
        Probe* maker = addProbe(s, j, "maker");
        // Wires just the callback named by the parameter. "deferred" and "input hook" match none
        // of these names and are wired separately.
        for (const char* step : {"start", "update", "fixedUpdate", "lateUpdate"})
            if (where == step) maker->on[step] = [&](Probe& self) { spawn(self.scene()); };
        if (where == "deferred")
            maker->on["update"] = [&](Probe& self) {
                // Spawns from the deferred step, after both the update and lateUpdate passes of
                // that frame, so the first update can come no sooner than frame 2.
                self.engine().deferred().post([&] { spawn(engine.scene()); });
            };
    }});
    // The Input phase lies between the fixed steps and the update pass, so a component born here
    // still gets its start and first update in frame 1.
    if (where == "input hook") engine.addHook(FramePhase::Input, [&] { spawn(engine.scene()); });
    engine.loadScene(0);
    int firstUpdate = 0;
    // The steps of 0.02 let a fixed step happen in the first frame, which the "fixedUpdate" case
    // needs. Four frames leave room to see a first update that comes late.
    for (frame = 1; frame <= 4; ++frame) {
        engine.step(0.02f);
        // Zero means not seen yet, so the first frame that shows the line is kept and later ones
        // do not overwrite it.
        if (!firstUpdate && std::count(j.begin(), j.end(), "born.update")) firstUpdate = frame;
    }
    ASSERT_TRUE(made);
    // Creation callbacks run inside the creating call.
    auto at = indexOf(j, "spawning");
    ASSERT_GE(at, 0);
    // The end of an iterator range is exclusive, so the + 1 takes in the "spawned" line itself.
    Journal inside(j.begin() + at, j.begin() + indexOf(j, "spawned") + 1);
    EXPECT_EQ(inside, (Journal{"spawning", "born.awake", "born.onEnable", "spawned"}));
    // The start step comes before any per-frame, physics-step or after-frame callback.
    Journal born;
    for (auto& line : j)
        if (line.rfind("born.", 0) == 0) born.push_back(line);
    // Guards the access to born[2]: awake and onEnable fill places 0 and 1, and start must be the
    // third line.
    ASSERT_GE(born.size(), 3u);
    EXPECT_EQ(born[2], "born.start");
    EXPECT_EQ(std::count(born.begin(), born.end(), "born.start"), 1);
    EXPECT_EQ(firstUpdate, param.firstUpdateFrame);
}

// The split is the update pass. Places that run before it give a first update in frame 1; update
// itself and whatever follows it give frame 2, because the newcomer must get its start step first.
INSTANTIATE_TEST_SUITE_P(
    Places, CreatedDuringPlayTest,
    ::testing::Values(CreatedDuringPlay{"start", 1}, CreatedDuringPlay{"fixedUpdate", 1},
                      CreatedDuringPlay{"input hook", 1}, CreatedDuringPlay{"update", 2},
                      CreatedDuringPlay{"lateUpdate", 2}, CreatedDuringPlay{"deferred", 2}),
    [](const auto& info) {
        // Test names may not contain spaces, so "input hook" becomes "input_hook".
        std::string n = info.param.where;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

// Per-frame callbacks declared at different depths: the scene calls only the ones a class
// has, so an override inherited from a class between it and Component must still run.
struct Ticker : host::Component {
    // Used without a null check, so it must be set before the first step. Setting it after
    // addComponent is early enough, since the callbacks that use it run only in a step.
    Journal* journal = nullptr;
    void update() override { journal->push_back("Ticker.update"); }
};
// Declares no update of its own, so its mask has to pick up the one from Ticker as well as its own
// lateUpdate.
struct InheritsUpdate final : Ticker {
    HOST_COMPONENT(InheritsUpdate)
    void lateUpdate() override { journal->push_back("InheritsUpdate.lateUpdate"); }
};
struct StepsOnly final : host::Component {
    HOST_COMPONENT(StepsOnly)
    Journal* journal = nullptr;
    void fixedUpdate() override { journal->push_back("StepsOnly.fixedUpdate"); }
};
// Has no per-frame callback at all, the case where the mask must be zero.
struct Quiet final : host::Component {
    HOST_COMPONENT(Quiet)
};

TEST(FrameLoop, EachClassGetsThePerFrameCallbacksItHasIncludingInheritedOnes) {
    using host::Component;
    // The mask is a set of bits combined with |. It is asked of bare instances that belong to no
    // object or scene, so it must depend on the class alone.
    EXPECT_EQ(InheritsUpdate().frameCallbacks(), Component::kUpdate | Component::kLateUpdate);
    EXPECT_EQ(StepsOnly().frameCallbacks(), Component::kFixedUpdate);
    EXPECT_EQ(Quiet().frameCallbacks(), 0u);
    EXPECT_EQ(Probe(nullptr, "p").frameCallbacks(),
              Component::kUpdate | Component::kFixedUpdate | Component::kLateUpdate);

    Engine engine;
    Journal j;
    // No scene list is set and nothing is loaded: the engine has a usable live scene from the
    // start, and objects put into it directly are stepped like others.
    auto* o = engine.scene().createObject("O");
    o->addComponent<Quiet>();
    o->addComponent<InheritsUpdate>()->journal = &j;
    o->addComponent<StepsOnly>()->journal = &j;
    // The frame is long enough for one fixed step; without it "StepsOnly.fixedUpdate" would be
    // missing. The journal follows the order of the passes, not the order in which the components
    // were added.
    engine.step(0.02f);
    EXPECT_EQ(j, (Journal{"StepsOnly.fixedUpdate", "Ticker.update", "InheritsUpdate.lateUpdate"}));
}

TEST(FrameLoop, DeferredWorkNeverRunsInsideADispatchPass) {
    Engine engine;
    Journal j;
    journalHooks(engine, j);
    // True only while the body of a probe callback is running. Deferred work that reads true was
    // therefore called from within that body, and its name is recorded.
    bool inCallback = false;
    std::vector<std::string> ranInside;
    auto post = [&](Probe& self, std::string what) {
        // The name is captured by value because the work runs after post() has returned; the
        // things captured by reference are locals of the test and outlive the frame.
        self.engine().deferred().post([&, what] {
            if (inCallback) ranInside.push_back(what);
            j.push_back("deferred." + what);
            // Posted from the deferred step itself: waits for the next frame's step.
            if (what == "update") engine.deferred().post([&] { j.push_back("deferred.again"); });
        });
    };
    engine.setSceneList({[&](Scene& s) {
        for (const char* tag : {"x", "y"}) {
            Probe* p = addProbe(s, j, tag);
            for (const char* step : {"start", "fixedUpdate", "update", "lateUpdate"})
                p->on[step] = [&, step, tag](Probe& self) {
                    inCallback = true;
                    // Only x posts, and y comes after it in each pass, so there is still a
                    // callback to come in the pass when the work is queued.
                    if (std::string(tag) == "x") post(self, step);
                    inCallback = false;
                };
        }
    }});
    engine.loadScene(0);
    engine.step(0.02f);
    EXPECT_TRUE(ranInside.empty());
    // The work queued earliest, in the start step, still has to wait until the last callback of
    // the last pass is over.
    auto firstDeferred = indexOf(j, "deferred.start");
    EXPECT_GT(firstDeferred, indexOf(j, "y.lateUpdate"));
    EXPECT_LT(indexOf(j, "deferred.lateUpdate"), indexOf(j, "hook.Render"));
    // Posted in order, run in order.
    Journal order;
    for (auto& l : j)
        if (l.rfind("deferred.", 0) == 0) order.push_back(l);
    // "deferred.again" is absent although it was posted while the queue was being worked through:
    // the step does not take on what is added during it. Otherwise work that posts itself again
    // would keep the frame from ending.
    EXPECT_EQ(order, (Journal{"deferred.start", "deferred.fixedUpdate", "deferred.update",
                              "deferred.lateUpdate"}));
    j.clear();
    engine.step(kFrame);
    // Second frame: x.lateUpdate at position i, y.lateUpdate at i + 1, then the deferred step at i
    // + 2. The leftover from the first frame was queued before anything this frame posts, so it
    // leads.
    EXPECT_EQ(indexOf(j, "deferred.again"), indexOf(j, "x.lateUpdate") + 2);
}

TEST(FrameLoop, DeferredWorkOfADestroyedOwnerIsDropped) {
    Engine engine;
    Journal j, work;
    Probe* owner = nullptr;
    engine.setSceneList({[&](Scene& s) { owner = addProbe(s, j, "owner"); }});
    engine.loadSceneNow(0);
    auto& q = engine.deferred();
    // An owner can be a component or a whole object; both kinds are queued here to show that they
    // end with the same destruction.
    q.post([&] { work.push_back("posted by the component"); }, owner);
    q.post([&] { work.push_back("posted by the object"); }, &owner->gameObject());
    q.after(
        0.5, [&] { work.push_back("timer of the component"); }, owner);
    // Without an owner, work does not depend on what is destroyed.
    q.post([&] { work.push_back("unowned"); });
    engine.scene().destroy(owner->gameObject());
    engine.step(
        kFrame);  // the owner dies at the end of this frame; its work of this frame still runs
    EXPECT_EQ(work, (Journal{"posted by the component", "posted by the object", "unowned"}));
    work.clear();
    for (int i = 0; i < 60; ++i) engine.step(kFrame);
    EXPECT_EQ(work, (Journal{}));  // its timer never fires
    // The timer is removed from the queue, not merely kept from firing.
    EXPECT_EQ(q.timers(), 0u);
}

TEST(FrameLoop, DestroyedComponentWorkIsDroppedButItsObjectsWorkRuns) {
    Engine engine;
    Journal j;
    Probe* p = nullptr;
    engine.setSceneList({[&](Scene& s) { p = addProbe(s, j, "p"); }});
    engine.loadSceneNow(0);
    // Taken while the component is alive: p must not be used once the step has destroyed it, but
    // the object stays.
    host::GameObject& go = p->gameObject();
    engine.deferred().after(
        0.1, [&] { j.push_back("component work"); }, p);
    engine.deferred().after(
        0.1, [&] { j.push_back("object work"); }, &go);
    // Destroys the component alone. The two timers have equal delays and differ just in their
    // owner, so the owner decides which one fires.
    engine.scene().destroy(*p);
    for (int i = 0; i < 10; ++i) engine.step(kFrame);
    // The probe was the one component writing to the journal and it is gone, so the timer's line
    // stays last.
    EXPECT_EQ(j.back(), "object work");
    EXPECT_EQ(std::count(j.begin(), j.end(), "component work"), 0);
    EXPECT_EQ(go.getComponent<Probe>(), nullptr);
}

struct Failing {
    const char* step;
};

void PrintTo(const Failing& c, std::ostream* os) {
    *os << "throws in " << c.step;
}

class ErrorBoundaryTest : public ::testing::TestWithParam<Failing> {};

// Runs once for each callback a probe has. The scene holds the throwing probe, a parent that gives
// it a path, and a later sibling that shows whether the frame went on.
TEST_P(ErrorBoundaryTest, AThrowingCallbackIsLoggedWithObjectAndStepAndTheFrameGoesOn) {
    const std::string step = GetParam().step;
    Engine engine;
    Journal j;
    host::log::Capture log;
    engine.setSceneList({[&](Scene& s) {
        Probe* root = addProbe(s, j, "Room");
        Probe* boom = addProbe(s, j, "Boom", 0, &root->transform());
        // Set after addProbe() has returned, and still in time for awake and onEnable: objects
        // made by a scene function get their creation callbacks once that function is done. During
        // play they run inside the creating call instead.
        boom->on[step] = [](Probe&) { throw std::runtime_error("bad value"); };
        addProbe(s, j, "after");
        // Except when update is the failing step, Boom destroys itself in its first update. That
        // makes onDisable and onDestroy happen, and stops fixedUpdate and lateUpdate from throwing
        // again in the second frame.
        boom->on["update"] = step == "update" ? boom->on[step] : [](Probe& self) {
            self.scene().destroy(self.gameObject());
        };
    }});
    engine.loadScene(0);
    engine.step(0.02f);
    engine.step(0.02f);
    // The message names class, callback, path through the hierarchy and exception text. For the
    // start case it is "Exception in Probe.start on /Room/Boom: bad value".
    const std::string want = "Exception in Probe." + step + " on /Room/Boom: bad value";
    EXPECT_TRUE(log.contains(want)) << "log lacks: " << want;
    // A failing update leaves Boom alive, as the self-destruction is replaced, so it throws in
    // both frames. The other steps are reached once before Boom is gone.
    EXPECT_EQ(log.texts(host::log::Level::Error).size(), step == "update" ? 2u : 1u);
    // The rest of the frame went on: the component after it and every later step ran.
    EXPECT_EQ(std::count(j.begin(), j.end(), "after.update"), 2);
    EXPECT_EQ(std::count(j.begin(), j.end(), "after.lateUpdate"), 2);
}

INSTANTIATE_TEST_SUITE_P(Steps, ErrorBoundaryTest,
                         ::testing::Values(Failing{"awake"}, Failing{"onEnable"}, Failing{"start"},
                                           Failing{"fixedUpdate"}, Failing{"update"},
                                           Failing{"lateUpdate"}, Failing{"onDisable"},
                                           Failing{"onDestroy"}),
                         [](const auto& info) { return std::string(info.param.step); });

TEST(FrameLoop, AThrowingHookOrDeferredWorkIsLoggedAndTheFrameGoesOn) {
    Engine engine;
    Journal j;
    host::log::Capture log;
    // A hook belongs to no object, so its message can name only the phase.
    engine.addHook(FramePhase::Animation, [] { throw std::runtime_error("no clip"); });
    engine.setSceneList({[&](Scene& s) {
        Probe* p = addProbe(s, j, "Mob");
        p->on["update"] = [](Probe& self) {
            // The owner passed with the work supplies the "Probe on /Mob" part of the message.
            self.engine().deferred().post([] { throw std::out_of_range("index 3"); }, &self);
        };
    }});
    engine.loadScene(0);
    engine.step(kFrame);
    EXPECT_TRUE(log.contains("Exception in engine service at frame phase Animation: no clip"));
    EXPECT_TRUE(log.contains("Exception in deferred work of Probe on /Mob: index 3"));
    // lateUpdate comes after the Animation phase, so this line shows that the frame went on past
    // the failed hook.
    EXPECT_EQ(only(j, "lateUpdate"), Journal{"Mob.lateUpdate"});
}

TEST(FrameLoop, HooksRunByOrderAndOnesAddedInsideAHookWaitForTheNextPass) {
    Engine engine;
    Journal j;
    // Added first but with order 10, so it must run after the hook with order 0 added below.
    engine.addHook(
        FramePhase::Render, [&] { j.push_back("late"); }, 10);
    int first = engine.addHook(
        FramePhase::Render,
        [&] {
            j.push_back("first");
            // The journal holds one line only when this hook has just written the first, which
            // keeps it to one addition. Order -1 puts the new hook ahead of the one running, the
            // hardest place to insert during a pass.
            if (j.size() == 1)
                engine.addHook(
                    FramePhase::Render, [&] { j.push_back("added"); }, -1);
        },
        0);
    engine.step(kFrame);
    EXPECT_EQ(j, (Journal{"first", "late"}));
    j.clear();
    // addHook() returns the id that removes the hook. With it gone the second pass is -1, then 10.
    engine.removeHook(first);
    engine.step(kFrame);
    EXPECT_EQ(j, (Journal{"added", "late"}));
}

TEST(SceneLoad, SurvivorsStayTheRestIsDestroyedAtTheStartOfTheNextFrame) {
    Engine engine;
    Journal j;
    // A Ref turns false when its object is destroyed, so it can be tested after the load, where a
    // plain pointer would dangle.
    host::Ref<host::GameObject> keeper, child, old;
    engine.setSceneList({[&](Scene& s) {
                             Probe* k = addProbe(s, j, "keeper");
                             keeper = &k->gameObject();
                             child =
                                 &addProbe(s, j, "keeperChild", 0, &k->transform())->gameObject();
                             s.dontDestroyOnLoad(*child);  // marks its root
                             old = &addProbe(s, j, "old")->gameObject();
                         },
                         [&](Scene& s) { addProbe(s, j, "fresh"); }});
    engine.loadSceneNow(0);
    engine.step(kFrame);
    // Both timers are still waiting when the scene changes. The journal is cleared before that
    // frame, so the single "keeper timer" line counted at the end shows that a survivor's timer
    // carries on across the load.
    engine.deferred().after(
        1.0, [&] { j.push_back("keeper timer"); }, keeper.get());
    engine.deferred().after(
        1.0, [&] { j.push_back("old timer"); }, old.get());
    for (int i = 0; i < 30; ++i) engine.step(kFrame);
    engine.loadScene(1);
    EXPECT_TRUE(old);  // completed at the start of the next frame
    EXPECT_EQ(engine.currentSceneIndex(), 0);
    j.clear();
    engine.step(kFrame);
    EXPECT_EQ(engine.currentSceneIndex(), 1);
    EXPECT_FALSE(old);
    EXPECT_TRUE(keeper);
    EXPECT_TRUE(child);
    EXPECT_EQ(child->transform().parent(), &keeper->transform());
    // The old scene is torn down completely before the new one is built, and the newcomer starts
    // before any survivor is updated. The survivors write nothing here, as they are neither
    // destroyed nor created again.
    Journal head(j.begin(), j.begin() + 5);
    EXPECT_EQ(head, (Journal{"old.onDisable", "old.onDestroy", "fresh.awake", "fresh.onEnable",
                             "fresh.start"}));
    EXPECT_EQ(only(j, "update"), (Journal{"keeper.update", "keeperChild.update", "fresh.update"}));
    // Level time restarts with the load: it is one frame long although more than thirty frames
    // have been run.
    EXPECT_NEAR(engine.time().levelTime, kFrame, 1e-6);
    for (int i = 0; i < 40; ++i) engine.step(kFrame);
    EXPECT_EQ(std::count(j.begin(), j.end(), "keeper timer"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "old timer"), 0);
}

TEST(SceneLoad, AnIndexOutsideTheListIsAnErrorNamingIt) {
    Engine engine;
    engine.setSceneList({[](Scene&) {}});
    // With a single scene the valid index is 0. The values take one below, the first past the end
    // and one further out. The error must come from loadScene() itself, since no step is run.
    for (int bad : {-1, 1, 7}) {
        try {
            engine.loadScene(bad);
            FAIL() << "no error for index " << bad;
        } catch (const std::out_of_range& e) {
            EXPECT_NE(std::string(e.what()).find("scene index " + std::to_string(bad)),
                      std::string::npos);
        }
    }
}

TEST(Engine, QuitAndPauseRequestsAreTracedAndPlayGoesOn) {
    Engine engine;
    host::log::Capture log;
    std::vector<std::string> events;
    // The type arrives as a view, so it is copied into a string to be kept beyond the call.
    engine.trace().listen(
        [&](std::string_view type, const nlohmann::json&) { events.emplace_back(type); });
    engine.requestPause();
    EXPECT_FALSE(engine.quitRequested());
    // A pause request is reported as one error and does not count as a request to quit.
    EXPECT_EQ(log.texts(host::log::Level::Error).size(), 1u);
    engine.requestQuit(3);
    engine.requestQuit(0);  // the first code stands
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(engine.quitCode(), 3);
    // The second quit changes nothing in the code, which stays 3, but it is still traced.
    EXPECT_EQ(events, (std::vector<std::string>{"pause_request", "quit", "quit"}));
}

TEST(Engine, ShutdownDestroysSurvivorsToo) {
    Engine engine;
    Journal j;
    engine.setSceneList({[&](Scene& s) {
        s.dontDestroyOnLoad(addProbe(s, j, "kept")->gameObject());
        addProbe(s, j, "plain");
    }});
    engine.loadSceneNow(0);
    engine.step(kFrame);
    engine.shutdown();
    // dontDestroyOnLoad() protects from scene loads only; at shutdown the kept object goes like
    // the plain one, in order of creation.
    EXPECT_EQ(only(j, "onDestroy"), (Journal{"kept.onDestroy", "plain.onDestroy"}));
    EXPECT_EQ(engine.scene().objectCount(), 0u);
}

}  // namespace
