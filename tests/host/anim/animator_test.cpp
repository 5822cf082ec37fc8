/*
 * Drives a small state machine on a scene object frame by frame and watches what it does from
 * outside. The fixture builds an object with a child to be posed, a log and an animator; tests set
 * bools or triggers, which take effect on the next engine step, and then read the current state,
 * the child's pose or the log. Exits reach the log through a behaviour that the service creates by
 * its registered class name. Hiding and showing the object resets the machine, so several tests
 * toggle it to see what survives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/anim/animation_service.h"
#include "host/anim/animator.h"
#include "host/anim/state_behaviour.h"
#include "host/core/engine.h"
#include "host/core/log.h"

namespace {

using namespace host::anim;
using host::Vec3;

// Steps are a sixtieth of a second, so a 0.5 s clip spans about 30 of them.
constexpr float kFrame = 1.0f / 60;

// Collects the exits reported by behaviours on the same object.
struct ExitLog final : host::Component {
    HOST_COMPONENT(ExitLog)
    std::vector<std::string> exits;
    // When set, the behaviour hides its own object from inside the exit call.
    bool hideOnExit = false;
};

// Relies on an ExitLog on the same object as the animator, which SetUp adds before the animator
// itself.
struct LogExit : StateBehaviour {
    void onStateExit(Animator& animator, std::string_view state) override {
        auto* log = animator.getComponent<ExitLog>();
        // emplace_back builds a std::string from the view, so the log owns its copy of the name.
        log->exits.emplace_back(state);
        if (log->hideOnExit) animator.gameObject().setActive(false);
    }
};

struct AnimatorFixture : ::testing::Test {
    host::Engine engine;
    host::data::Registry registry;
    // Members are initialised in order of declaration, so engine and registry must stay above this
    // one. LogExit is registered here because mobSetup refers to it by name.
    AnimationService& service = [this]() -> AnimationService& {
        registerBehaviour<LogExit>(registry, "LogExit");
        return AnimationService::install(engine, &registry);
    }();
    host::GameObject* mob = nullptr;
    host::GameObject* body = nullptr;
    ExitLog* log = nullptr;
    Animator* animator = nullptr;

    // Idle loops; "scare" plays Scare for 0.5 s and returns at its end, or early on "calm";
    // "walk" walks while true; "hit" reaches Hurt from any state.
    std::shared_ptr<AnimatorSetup> mobSetup() {
        // Scare has two separate ways back to Idle, so either calm or the end of the clip is
        // enough. Scare and Hurt leave out the loop argument and therefore have an end to reach.
        return AnimatorSetupBuilder("Mob")
            .boolParameter("walk")
            .trigger("scare")
            .trigger("calm")
            .trigger("hit")
            .state("Idle", ClipKind::Idle, 1, true)
            .state("Walk", ClipKind::Bob, 0.4f, true)
            .state("Scare", ClipKind::JumpOut, 0.5f)
            .state("Hurt", ClipKind::Shake, 0.2f)
            .behaviour("Scare", "LogExit")
            .behaviour("Hurt", "LogExit")
            .transition("*", "Hurt", "hit")
            .transition("Idle", "Scare", "scare")
            .transition("Idle", "Walk", "walk")
            .transition("Walk", "Idle", "!walk")
            .transition("Scare", "Idle", "calm")
            .transition("Scare", "Idle", "atEnd")
            .transition("Hurt", "Idle", "atEnd")
            .build();
    }

    void SetUp() override {
        mob = engine.scene().createObject("Mob");
        body = engine.scene().createObject("Body", &mob->transform());
        // A rest position other than zero lets tests tell a pose added to the rest from one that
        // overwrites it.
        body->transform().setLocalPosition({0, 1, 0});
        log = mob->addComponent<ExitLog>();
        auto a = std::make_unique<Animator>();
        // The set-up is assigned before the component joins the object, because the animator is
        // already in its entry state when SetUp returns, with no step run.
        a->setup = mobSetup();
        animator = static_cast<Animator*>(mob->addComponent(std::move(a)));
    }
    void run(float seconds) {
        // The quotient is rounded, not truncated, so a float result just under a whole number does
        // not lose a frame: run(0.25f) makes 15 steps.
        for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i) engine.step(kFrame);
    }
};

TEST_F(AnimatorFixture, StartsInTheEntryState) {
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorFixture, LeavingOnATriggerAndAtTheEndOfTheClipTellsTheBehaviourOncePerExit) {
    animator->setTrigger("scare");
    engine.step(kFrame);
    EXPECT_EQ(animator->currentState(), "Scare");
    EXPECT_TRUE(log->exits.empty());
    // 36 steps last longer than the 0.5 s clip, so the atEnd transition has been taken.
    run(0.6f);  // the clip ends
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(log->exits, std::vector<std::string>{"Scare"});

    animator->setTrigger("scare");
    engine.step(kFrame);
    animator->setTrigger("calm");  // leaves early on a trigger
    engine.step(kFrame);
    EXPECT_EQ(animator->currentState(), "Idle");
    // Runs past the moment when the abandoned clip would have ended; a late second report for it
    // would show as a third entry.
    run(1);
    EXPECT_EQ(log->exits, (std::vector<std::string>{"Scare", "Scare"}));
}

// A trigger is a flag and not a counter, so setting scare twice still gives one transition.
TEST_F(AnimatorFixture, ATriggerIsConsumedOnceAndStaysSetUntilATransitionTakesIt) {
    animator->setTrigger("calm");  // no transition from Idle uses it
    animator->setTrigger("scare");
    animator->setTrigger("scare");
    engine.step(kFrame);
    EXPECT_EQ(animator->currentState(), "Scare");
    EXPECT_FALSE(animator->isTriggerSet("scare"));
    EXPECT_TRUE(animator->isTriggerSet("calm"));
    // calm was set while in Idle and is taken one step after Scare begins, long before the clip's
    // end.
    engine.step(kFrame);  // the waiting trigger now has a taker
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_FALSE(animator->isTriggerSet("calm"));
    run(1);
    EXPECT_EQ(animator->currentState(), "Idle");  // the second scare did not count
}

TEST_F(AnimatorFixture, ResetTriggerWithdrawsIt) {
    animator->setTrigger("scare");
    animator->resetTrigger("scare");
    engine.step(kFrame);
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorFixture, BoolsDriveTransitionsBothWays) {
    animator->setBool("walk", true);
    EXPECT_TRUE(animator->getBool("walk"));
    engine.step(kFrame);
    EXPECT_EQ(animator->currentState(), "Walk");
    run(1);  // a bool holds: the state stays while it is true
    EXPECT_EQ(animator->currentState(), "Walk");
    animator->setBool("walk", false);
    engine.step(kFrame);
    EXPECT_EQ(animator->currentState(), "Idle");
}

// In Scare both hit and calm have a transition to take, and the one from any state wins.
TEST_F(AnimatorFixture, AnyStateTransitionsComeFirstAndTellTheLeftStatesBehaviour) {
    animator->setTrigger("scare");
    engine.step(kFrame);
    animator->setTrigger("hit");
    animator->setTrigger("calm");
    engine.step(kFrame);
    EXPECT_EQ(animator->currentState(), "Hurt");
    EXPECT_EQ(log->exits, std::vector<std::string>{"Scare"});
    // Hurt lasts 0.2 s, so 0.3 s is enough for it to end and report its own exit.
    run(0.3f);
    EXPECT_EQ(log->exits, (std::vector<std::string>{"Scare", "Hurt"}));
}

TEST_F(AnimatorFixture, UnknownOrMistypedParametersAreErrors) {
    // No parameter is called run; the next two names exist but are of the other type, walk being a
    // bool and scare a trigger.
    EXPECT_THROW(animator->setBool("run", true), std::invalid_argument);
    EXPECT_THROW(animator->setTrigger("walk"), std::invalid_argument);
    EXPECT_THROW((void)animator->getBool("scare"), std::invalid_argument);
    try {
        animator->setTrigger("jump");
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("/Mob"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("'jump'"), std::string::npos) << e.what();
    }
}

// Steps at time scale 0 neither take the transition nor lose the trigger, which waits for the
// first step in which time moves.
TEST_F(AnimatorFixture, TimeScaleZeroFreezesTheMachine) {
    engine.setTimeScale(0);
    animator->setTrigger("scare");
    run(1);
    EXPECT_EQ(animator->currentState(), "Idle");
    engine.setTimeScale(1);
    engine.step(kFrame);
    EXPECT_EQ(animator->currentState(), "Scare");
}

TEST_F(AnimatorFixture, HiddenItStopsAndShownAgainItStartsOverFromTheEntryState) {
    animator->setTrigger("scare");
    engine.step(kFrame);
    mob->setActive(false);
    run(1);
    EXPECT_TRUE(log->exits.empty());  // hiding is not leaving a state
    mob->setActive(true);
    // Read without a step in between: the restart happens within setActive(true).
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_FLOAT_EQ(animator->stateTime(), 0);
}

TEST_F(AnimatorFixture, HidingDropsPendingTriggersButKeepsBools) {
    animator->setBool("walk", true);
    animator->setTrigger("hit");
    mob->setActive(false);
    mob->setActive(true);
    EXPECT_FALSE(animator->isTriggerSet("hit"));
    EXPECT_TRUE(animator->getBool("walk"));
}

TEST_F(AnimatorFixture, ABehaviourThatHidesTheObjectIsToldOnceAndTheNextShowPlaysFromTheStart) {
    log->hideOnExit = true;
    animator->setTrigger("scare");
    // The clip ends after 0.5 s of the 0.7 s, so the object is hidden in the middle of the run and
    // the remaining steps must not report again.
    run(0.7f);
    EXPECT_FALSE(mob->activeSelf());
    EXPECT_EQ(log->exits, std::vector<std::string>{"Scare"});
    EXPECT_EQ(body->transform().localPosition(), Vec3(0, 1, 0));  // back at rest
    mob->setActive(true);
    animator->setTrigger("scare");
    engine.step(kFrame);
    EXPECT_EQ(animator->currentState(), "Scare");
    // One step is about 0.0167 s. Any time left over from the first showing would push the value
    // over the limit.
    EXPECT_LT(animator->stateTime(), 0.02f);
}

TEST_F(AnimatorFixture, ThePoseIsWrittenToTheVisualChildRelativeToItsRest) {
    animator->setTrigger("scare");
    run(0.25f);  // mid jump
    // The rest height is 1, so the jump has to lift the child by more than 0.2, while the animated
    // object itself stays put.
    EXPECT_GT(body->transform().localPosition().y, 1.2f);
    EXPECT_EQ(mob->transform().localPosition(), Vec3::zero());
    mob->setActive(false);
    EXPECT_EQ(body->transform().localPosition(), Vec3(0, 1, 0));
    EXPECT_EQ(body->transform().localScale(), Vec3::one());
}

TEST_F(AnimatorFixture, StateChangesAppearInTheTrace) {
    std::vector<nlohmann::json> events;
    // The listener joins after SetUp, so it sees events from here on. push_back copies the fields,
    // which lets them outlive the callback.
    engine.trace().listen([&](std::string_view type, const nlohmann::json& f) {
        if (type == "anim_state") events.push_back(f);
    });
    animator->setTrigger("scare");
    engine.step(kFrame);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["object"], "/Mob");
    EXPECT_EQ(events[0]["from"], "Idle");
    EXPECT_EQ(events[0]["to"], "Scare");
}

TEST_F(AnimatorFixture, ANamedVisualChildIsPosedAndAMissingOneIsLogged) {
    auto* prop = engine.scene().createObject("Prop");
    auto* pivot = engine.scene().createObject("Pivot", &prop->transform());
    auto* mesh = engine.scene().createObject("Mesh", &pivot->transform());
    // One set-up is shared by two animators here; what differs is the child each one names.
    auto spin = AnimatorSetupBuilder("Spin").state("Spin", ClipKind::Spin, 1, true).build();
    auto a = std::make_unique<Animator>();
    a->setup = spin;
    a->visualChild = "Pivot/Mesh";
    prop->addComponent(std::move(a));
    run(0.25f);
    // 15 steps are a quarter of the 1 s clip, which is 90 of 360 degrees.
    EXPECT_NEAR(mesh->transform().localEulerAngles().y, 90, 2);
    EXPECT_EQ(pivot->transform().localRotation(), host::Quat::identity());

    // The capture has to exist before the component is added, since the missing child is logged at
    // that point and not on a later step.
    host::log::Capture capture;
    auto b = std::make_unique<Animator>();
    b->setup = spin;
    b->visualChild = "Nowhere";
    engine.scene().createObject("Lonely")->addComponent(std::move(b));
    EXPECT_TRUE(capture.contains("Nowhere"));
}

TEST_F(AnimatorFixture, AnUnregisteredBehaviourClassIsNamed) {
    try {
        (void)service.createBehaviour("NoSuchEnd");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("NoSuchEnd"), std::string::npos);
    }
}

}  // namespace
