/*
 * Drives the tween service through a real Engine with fixed frames of 1/60 s and checks where the
 * target ends up and which notices ran. A test starts a tween on the box, usually passes it
 * through record() so that its notices land in a shared list, and then advances time with run(). A
 * tween that finishes gives its complete notice and then its kill notice; one killed early gives
 * the kill notice alone. The later tests cover time scales, delays, tweens started from notices
 * and scene loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/engine.h"
#include "host/tween/tween_service.h"

namespace {

using host::Color;
using host::Quat;
using host::Vec3;
using host::tween::Ease;
using host::tween::TweenService;

constexpr float kFrame = 1.0f / 60;

// A component holding a colour, as an image or a material would.
struct Tint final : host::Component {
    HOST_COMPONENT(Tint)
    Color color = Color::white();
};

struct TweenFixture : ::testing::Test {
    host::Engine engine;
    TweenService& tweens = TweenService::install(engine);
    host::GameObject* box = engine.scene().createObject("Box");
    std::vector<std::string> notices;

    // Turns seconds into whole frames, rounding to the nearest so that a quotient just under an
    // integer doesn't lose a frame: 0.1 s is 6 steps and 0.55 s is 33.
    void run(float seconds) {
        for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i) engine.step(kFrame);
    }
    // Logs both notices under the given name, in the order they run, and returns the tween so that
    // the caller can still kill or query it.
    host::tween::Tween record(host::tween::Tween t, const std::string& name) {
        return t.onComplete([this, name] { notices.push_back(name + ".complete"); })
            .onKill([this, name] { notices.push_back(name + ".kill"); });
    }
};

TEST_F(TweenFixture, PunchScaleEndsExactlyAtTheStartScaleAndPeaksNearThePunch) {
    box->transform().setLocalScale({1, 2, 1});
    auto t = record(tweens.punchScale(box->transform(), {0.5f, 0.5f, 0.5f}, 0.5f, 10, 1), "punch");
    float peak = 0;
    // The punch lasts 30 frames; 40 steps also cover its end and some frames after, when the scale
    // must stay put. The peak is taken relative to the starting y of 2.
    for (int i = 0; i < 40; ++i) {
        engine.step(kFrame);
        peak = std::max(peak, box->transform().localScale().y - 2);
    }
    EXPECT_GT(peak, 0.4f);
    EXPECT_LE(peak, 0.5f);
    EXPECT_FALSE(t.isActive());
    Vec3 s = box->transform().localScale();
    // The comparison is exact on purpose: the end must restore the stored start scale, not
    // something a rounding error away from it.
    EXPECT_EQ(s.x, 1.0f);
    EXPECT_EQ(s.y, 2.0f);
    EXPECT_EQ(s.z, 1.0f);
    EXPECT_EQ(notices, (std::vector<std::string>{"punch.complete", "punch.kill"}));
}

TEST_F(TweenFixture, PunchRotationEndsAtTheStartRotation) {
    Quat start = Quat::euler(0, 30, 0);
    box->transform().setLocalRotation(start);
    tweens.punchRotation(box->transform(), {0, 0, 20}, 0.3f, 10, 0);
    run(0.1f);
    EXPECT_GT(Quat::angle(box->transform().localRotation(), start), 1.0f);
    // 6 frames and then 15 make 0.35 s, just past the 0.3 s punch.
    run(0.25f);
    EXPECT_EQ(box->transform().localRotation(), start);
}

TEST_F(TweenFixture, OverlappingPunchesReturnToTheFirstStart) {
    tweens.punchScale(box->transform(), {1, 1, 1}, 0.5f);
    run(0.1f);
    // The second punch begins while the first still has the box away from its rest scale. Taking
    // the current scale as its base would leave the box off 1 for good, so it must return to the
    // scale from before the first punch.
    tweens.punchScale(box->transform(), {1, 1, 1}, 0.5f);
    run(0.7f);
    EXPECT_EQ(box->transform().localScale(), Vec3::one());
}

TEST_F(TweenFixture, KilledEarlyRunsOnlyTheEndOfLifeNotice) {
    auto t = record(tweens.punchScale(box->transform(), {1, 1, 1}, 1), "punch");
    run(0.2f);
    t.kill();
    // Killing a tween that has already ended does nothing, hence the single kill notice below. The
    // further second of frames shows that no completion follows.
    t.kill();
    run(1);
    EXPECT_EQ(notices, std::vector<std::string>{"punch.kill"});
}

TEST_F(TweenFixture, KillWithCompleteJumpsToTheEndAndRunsBothNotices) {
    auto t = record(tweens.rotateTo(box->transform(), Vec3{0, 90, 0}, 1), "turn");
    run(0.1f);
    // With true the target jumps to its end value first, although only 0.1 s of the 1 s turn has
    // passed.
    t.kill(true);
    EXPECT_EQ(box->transform().rotation(), Quat::euler(0, 90, 0));
    EXPECT_EQ(notices, (std::vector<std::string>{"turn.complete", "turn.kill"}));
}

TEST_F(TweenFixture, KillTargetEndsEveryTweenOnItAndNoOther) {
    auto* other = engine.scene().createObject("Other");
    auto a = record(tweens.punchScale(box->transform(), {1, 1, 1}, 1), "a");
    auto b = record(tweens.punchRotation(box->transform(), {0, 10, 0}, 1), "b");
    auto c = record(tweens.punchScale(other->transform(), {1, 1, 1}, 1), "c");
    run(0.1f);
    // Returns how many tweens were ended, here a and b. Their notices run in the order the tweens
    // were started.
    EXPECT_EQ(tweens.kill(box->transform()), 2);
    EXPECT_FALSE(a.isActive());
    EXPECT_FALSE(b.isActive());
    EXPECT_TRUE(c.isActive());
    EXPECT_FALSE(tweens.isTweening(box->transform()));
    EXPECT_EQ(notices, (std::vector<std::string>{"a.kill", "b.kill"}));
}

TEST_F(TweenFixture, DestroyedTargetEndsTheTweenAtOnceWithoutCompletion) {
    auto* tint = box->addComponent<Tint>();
    // The getter and setter hold a bare pointer to the component, so the tween must stop using
    // them once its target is destroyed.
    auto t = record(tweens.fadeColor(
                        *tint, [tint] { return tint->color; }, [tint](Color c) { tint->color = c; },
                        Color::red(), 1),
                    "fade");
    run(0.1f);
    engine.scene().destroy(*box);
    engine.step(kFrame);  // destruction completes at the end of this frame
    engine.step(kFrame);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(notices, std::vector<std::string>{"fade.kill"});
}

TEST_F(TweenFixture, NoticesRunOnlyWhileTheOwnerLives) {
    auto* owner = engine.scene().createObject("Owner")->addComponent<Tint>();
    auto t = record(tweens.punchScale(box->transform(), {1, 1, 1}, 0.2f), "punch");
    // The owner is a different object from the target. Destroying it silences the notices, while
    // the box, which is still alive, must be left at its original scale.
    t.setOwner(*owner);
    engine.scene().destroy(owner->gameObject());
    run(0.5f);
    EXPECT_FALSE(t.isActive());
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(box->transform().localScale(), Vec3::one());
}

TEST_F(TweenFixture, FadeColorReachesTheTargetAndFadeAlphaMovesOnlyAlpha) {
    auto* tint = box->addComponent<Tint>();
    auto get = [tint] { return tint->color; };
    auto set = [tint](Color c) { tint->color = c; };
    tweens.fadeColor(*tint, get, set, Color(0, 0, 1, 1), 0.5f).setEase(Ease::Linear);
    run(0.25f);
    // Red goes from 1 to 0 in 30 frames, about 0.033 a frame, so after 15 frames it is 0.5. The
    // tolerance is smaller than one frame's change, which means a tween starting a frame early or
    // late would fail.
    EXPECT_NEAR(tint->color.r, 0.5f, 0.02f);
    run(0.3f);
    EXPECT_EQ(tint->color, Color(0, 0, 1, 1));
    tweens.fadeAlpha(*tint, get, set, 0, 0.2f);
    run(0.3f);
    EXPECT_EQ(tint->color, Color(0, 0, 1, 0));
}

TEST_F(TweenFixture, RotateToTurnsTheWorldRotationAndCompletes) {
    auto* child = engine.scene().createObject("Child", &box->transform());
    box->transform().setLocalRotation(Quat::euler(0, 45, 0));
    // The angle is a world rotation. With the parent turned by 45 degrees, the child's local
    // rotation has to end at 135 for the world one to be 180.
    record(tweens.rotateTo(child->transform(), Vec3{0, 180, 0}, 0.5f), "turn");
    run(0.25f);
    EXPECT_NE(child->transform().rotation(), Quat::euler(0, 180, 0));
    run(0.3f);
    EXPECT_EQ(child->transform().rotation(), Quat::euler(0, 180, 0));
    EXPECT_EQ(notices, (std::vector<std::string>{"turn.complete", "turn.kill"}));
}

struct ScaleCase {
    float engineScale;
    float tweenScale;
    float runSeconds;
    bool done;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << "time scale " << c.engineScale << ", tween scale " << c.tweenScale << ", "
        << c.runSeconds << " s: " << (c.done ? "done" : "still running");
}

class TweenClock : public TweenFixture, public ::testing::WithParamInterface<ScaleCase> {};

// A 0.5 s tween needs 0.5 / (engine scale x tween scale) seconds of frames. At 1 and 0.5 that is 1
// s, so it still runs after 0.9 s and is done after 1.05 s; at 2 and 1 it is 0.25 s. With either
// scale at zero it never ends.
TEST_P(TweenClock, RunsOnScaledFrameTimeTimesTheTweenScale) {
    const ScaleCase c = GetParam();
    engine.setTimeScale(c.engineScale);
    tweens.setTimeScale(c.tweenScale);
    auto t = tweens.punchScale(box->transform(), {1, 1, 1}, 0.5f);
    run(c.runSeconds);
    EXPECT_EQ(t.isActive(), !c.done);
    // With no time passing, the target must not have moved at all, not merely be unfinished.
    if (c.engineScale == 0 || c.tweenScale == 0) {
        EXPECT_EQ(box->transform().localScale(), Vec3::one());
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, TweenClock,
                         ::testing::Values(ScaleCase{1, 1, 0.55f, true},
                                           ScaleCase{1, 0.5f, 0.9f, false},
                                           ScaleCase{1, 0.5f, 1.05f, true},
                                           ScaleCase{2, 1, 0.3f, true}, ScaleCase{1, 0, 5, false},
                                           ScaleCase{0, 1, 5, false}));

TEST_F(TweenFixture, AnUnscaledTweenMovesWhileTheGameIsPausedAndStillObeysTheTweenScale) {
    host::GameObject* other = engine.scene().createObject("Other");
    engine.setTimeScale(0);
    auto unscaled = tweens.punchScale(box->transform(), {1, 1, 1}, 0.5f).setUnscaled();
    auto scaled = tweens.punchScale(other->transform(), {1, 1, 1}, 0.5f);
    run(0.55f);
    EXPECT_FALSE(unscaled.isActive());
    EXPECT_TRUE(scaled.isActive());
    // setUnscaled() takes a tween off the engine's time scale but not off the service's own, so
    // zero here freezes even an unscaled one.
    tweens.setTimeScale(0);
    auto frozen = tweens.punchScale(box->transform(), {1, 1, 1}, 0.5f).setUnscaled();
    run(1);
    EXPECT_TRUE(frozen.isActive());
}

TEST_F(TweenFixture, DelayHoldsTheStartAndReadsStartValuesLate) {
    auto* tint = box->addComponent<Tint>();
    tweens
        .fadeColor(
            *tint, [tint] { return tint->color; }, [tint](Color c) { tint->color = c; },
            Color::black(), 0.2f)
        .setDelay(0.5f);
    run(0.3f);
    // The colour changes 0.3 s into the 0.5 s delay. It is still red at 0.4 s, so a waiting tween
    // writes nothing to its target. The fade then runs from 0.5 to 0.7 s, and the last check is at
    // 0.8 s.
    tint->color = Color::red();
    run(0.1f);
    EXPECT_EQ(tint->color, Color::red());
    run(0.4f);
    EXPECT_EQ(tint->color, Color::black());
}

TEST_F(TweenFixture, ATweenStartedFromANoticeRuns) {
    // The new tween is added from inside the first one's completion, so the service has to accept
    // additions while it is ending another. The first is not recorded, which is why only the
    // second appears in the notices.
    tweens.punchScale(box->transform(), {1, 1, 1}, 0.1f).onComplete([this] {
        record(tweens.punchScale(box->transform(), {1, 1, 1}, 0.1f), "second");
    });
    run(0.5f);
    EXPECT_EQ(notices, (std::vector<std::string>{"second.complete", "second.kill"}));
}

TEST(TweenSceneLoad, ASceneLoadEndsEveryTweenWithoutNotices) {
    host::Engine engine;
    auto& tweens = TweenService::install(engine);
    std::vector<std::string> notices;
    engine.setSceneList({[&](host::Scene& s) {
                             auto* o = s.createObject("Box");
                             // At 5 s this punch can't finish within the two frames stepped here,
                             // so an active count of zero must come from the scene load.
                             tweens.punchScale(o->transform(), {1, 1, 1}, 5)
                                 .onKill([&] { notices.push_back("kill"); })
                                 .onComplete([&] { notices.push_back("complete"); });
                         },
                         [](host::Scene&) {}});
    engine.loadSceneNow(0);
    engine.step(kFrame);
    EXPECT_EQ(tweens.activeCount(), 1);
    engine.loadScene(1);
    engine.step(kFrame);
    EXPECT_EQ(tweens.activeCount(), 0);
    // Unlike kill(), which still gives the kill notice, a scene load drops tweens silently, so no
    // callback runs against objects of the old scene.
    EXPECT_TRUE(notices.empty());
}

}  // namespace
