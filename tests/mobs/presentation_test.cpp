/*
 * Tests the two parts that show a mob's mood: the icon over its head and the triggers and bools of
 * its animator. Each fixture builds a small mob by hand, fills in the component's fields and
 * initialises it, so every test starts from a ready component. The icon tests then step the
 * engine, because hiding, popping and facing the camera happen over frames. The animation tests
 * run no frames: they call an operation and read the animator's parameters directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "host/anim/animator.h"
#include "host/anim/animator_setup.h"
#include "host/render/camera.h"
#include "host/ui/image.h"
#include "mob_scene.h"
#include "mobs/mob_emotion_component.h"
#include "mobs/peaceful_mob_anim_component.h"

namespace {

using namespace Orvane;
using mobs_test::MobScene;

// Each call makes a new object, so comparing pointers is enough to tell the icons apart.
std::shared_ptr<host::ui::Sprite> sprite() {
    return std::make_shared<host::ui::Sprite>();
}

// A mob with an icon holder 2.2 m above it and one camera, with an emotion that lasts 1 s, or four
// frames.
class Emotion : public MobScene {
public:
    Emotion() {
        auto* cameraObject = scene().createObject("Camera");
        cameraObject->transform().setPosition({0, 10, -10});
        // From 10 m up and 10 m back, a 45 degree pitch points the camera at the origin, where the
        // mob stands.
        cameraObject->transform().setEulerAngles({45, 0, 0});
        camera = cameraObject->addComponent<host::render::Camera>();

        mob = scene().createObject("Mob");
        // An odd heading on purpose: an icon that merely kept its parent's rotation would fail the
        // facing test.
        mob->transform().setEulerAngles({0, 130, 0});
        auto* holder = scene().createObject("Emotion", &mob->transform());
        holder->transform().setLocalPosition({0, 2.2f, 0});
        icon = scene().createObject("Icon", &holder->transform())->addComponent<host::ui::Image>();
        emotion = holder->addComponent<MobEmotionComponent>();
        emotion->_emotionImage = icon;
        emotion->_angrySprite = angry;
        emotion->_questionSprite = question;
        emotion->_scarySprite = scary;
        emotion->_passOutSprite = passOut;
        emotion->_emotionDuration = 1;
        // The pop takes half the icon's duration, so it has ended well before the icon hides.
        emotion->_appearDuration = 0.5f;
        emotion->_punch = {0.4f, 0.4f, 0.4f};
        // Runs after the fields are set; it hides the icon and puts the start time at -1, the
        // value that stands for no icon shown.
        emotion->InitializeValues();
    }
    bool shown() const { return icon->gameObject().activeSelf(); }

    std::shared_ptr<host::ui::Sprite> angry = sprite(), question = sprite(), scary = sprite(),
                                      passOut = sprite();
    host::render::Camera* camera = nullptr;
    host::GameObject* mob = nullptr;
    host::ui::Image* icon = nullptr;
    MobEmotionComponent* emotion = nullptr;
};

TEST_F(Emotion, StartsHiddenWithNoIcon) {
    EXPECT_FALSE(shown());
    EXPECT_FLOAT_EQ(emotion->_startEmotionTime, -1);
    EXPECT_TRUE(icon->preserveAspect);
}

TEST_F(Emotion, EachOperationShowsItsOwnIcon) {
    // Pairs each operation with a pointer to the fixture's sprite. The loop never hides the icon
    // in between, so each operation must also replace the one before it.
    const std::pair<void (MobEmotionComponent::*)(), const std::shared_ptr<host::ui::Sprite>*>
        cases[] = {{&MobEmotionComponent::ShowAngryEmotion, &angry},
                   {&MobEmotionComponent::ShowQuestionEmotion, &question},
                   {&MobEmotionComponent::ShowScaryEmotion, &scary},
                   {&MobEmotionComponent::ShowPassOutEmotion, &passOut}};
    for (auto [show, want] : cases) {
        (emotion->*show)();
        EXPECT_TRUE(shown());
        EXPECT_EQ(icon->sprite, *want);
        EXPECT_TRUE(icon->preserveAspect);
    }
}

TEST_F(Emotion, AnIconHidesInTheFirstFrameItsDurationHasPassed) {
    // Moves the clock on first, so the start time checked below is a real reading and not just the
    // level's first instant.
    frames(2);
    const float shownAt = now();
    emotion->ShowScaryEmotion();
    EXPECT_FLOAT_EQ(emotion->_startEmotionTime, shownAt);
    frames(3);  // 0.75 s
    EXPECT_TRUE(shown());
    frames();  // exactly 1 s
    EXPECT_FALSE(shown());
    EXPECT_FLOAT_EQ(emotion->_startEmotionTime, -1);
}

TEST_F(Emotion, ANewIconReplacesTheShownOneWithAFreshTimer) {
    emotion->ShowScaryEmotion();
    // At 0.75 s the first icon has 0.25 s left. Had the second kept that timer, it would be gone
    // in the next frame.
    frames(3);
    emotion->ShowPassOutEmotion();
    EXPECT_EQ(icon->sprite, passOut);
    frames(3);  // 1.5 s after the first icon, 0.75 s after the second
    EXPECT_TRUE(shown());
    frames();
    EXPECT_FALSE(shown());
}

TEST_F(Emotion, AnIconPopsAndSettlesBackOnItsScale) {
    emotion->ShowAngryEmotion();
    // A step much shorter than a frame catches the 0.5 s pop while it is still under way.
    engine.step(0.03f);
    EXPECT_NE(icon->transform().localScale(), host::Vec3::one()) << "popping";
    emotion->ShowScaryEmotion();  // a second pop over the running one
    // After 0.75 s the pop is over but the icon is still up. Had the second pop taken the scale it
    // found midway as its resting scale, the icon would settle on something other than one.
    frames(3);
    EXPECT_EQ(icon->transform().localScale(), host::Vec3::one());
}

TEST_F(Emotion, TheIconFacesAwayFromTheCameraWhateverTheMobsHeading) {
    // The holder is turned during a step, so its rotation is only right after a frame has run.
    frames();
    const host::Vec3 facing = emotion->transform().forward();
    // The camera has no yaw, so its view has no x part, and turning y and z around reverses the
    // whole direction.
    const host::Vec3 view = camera->forward();
    EXPECT_NEAR(facing.x, view.x, 1e-4f);
    EXPECT_NEAR(facing.y, -view.y, 1e-4f) << "the icon's forward is the reverse of the view";
    EXPECT_NEAR(facing.z, -view.z, 1e-4f);
}

// An animator with a single state and no transitions: nothing uses up a trigger, so it stays set
// until a test resets it.
class MobAnimation : public MobScene {
public:
    MobAnimation() {
        auto* mob = scene().createObject("Mob");
        auto made = std::make_unique<host::anim::Animator>();
        made->setup = host::anim::AnimatorSetupBuilder("Mob")
                          .boolParameter("walk")
                          .boolParameter("run")
                          .trigger("angry1")
                          .trigger("angry2")
                          .trigger("destroy")
                          .trigger("scared")
                          .trigger("coma")
                          .state("idle", host::anim::ClipKind::Idle, 1, true)
                          .build();
        // The plain pointer is taken before ownership moves to the object, as made is empty
        // afterwards.
        animator = made.get();
        mob->addComponent(std::move(made));
        anim = mob->addComponent<PeacefulMobAnimComponent>();
        anim->_walkBoolName = "walk";
        anim->_runBoolName = "run";
        anim->_comaTriggerName = "coma";
        anim->_angryTriggerNameList = {"angry1", "angry2"};
        anim->_destroyTriggerNameList = {"destroy"};
        anim->_scaredTriggerNameList = {"scared"};
        // Finds the animator on the same object, so it has to come after the animator is attached.
        anim->InitializeVariables();
    }
    host::anim::Animator* animator = nullptr;
    PeacefulMobAnimComponent* anim = nullptr;
};

TEST_F(MobAnimation, BoolsFollowTheirOperations) {
    anim->StartWalkAnim();
    anim->StartRunAnim();
    EXPECT_TRUE(animator->getBool("walk"));
    EXPECT_TRUE(animator->getBool("run"));
    anim->StopWalkAnim();
    EXPECT_FALSE(animator->getBool("walk"));
    EXPECT_TRUE(animator->getBool("run"));
    anim->StopRunAnim();
    EXPECT_FALSE(animator->getBool("run"));
}

TEST_F(MobAnimation, ASingleEntryListAlwaysFiresThatTrigger) {
    for (int i = 0; i < 5; ++i) {
        anim->StartDestroyAnimation();
        anim->StartScareAnimation();
        EXPECT_TRUE(animator->isTriggerSet("destroy"));
        EXPECT_TRUE(animator->isTriggerSet("scared"));
        // Without the resets, the next round would pass on the trigger left over from this one.
        animator->resetTrigger("destroy");
        animator->resetTrigger("scared");
    }
    anim->StartComaAnimation();
    EXPECT_TRUE(animator->isTriggerSet("coma"));
}

TEST_F(MobAnimation, TheAngryTriggerIsARandomEntryOfItsList) {
    bool seen1 = false, seen2 = false;
    for (int i = 0; i < 40; ++i) {
        // A copy of the engine's generator gives the same next number without using it up. Its
        // range(0, 2) yields 0 or 1, so want == 1 means the second entry, angry2, must fire.
        host::Random probe = engine.random();
        const int want = probe.range(0, 2);
        anim->StartAngryAnimation();
        const bool one = animator->isTriggerSet("angry1");
        const bool two = animator->isTriggerSet("angry2");
        EXPECT_NE(one, two);
        EXPECT_EQ(two, want == 1);
        seen1 |= one;
        seen2 |= two;
        animator->resetTrigger("angry1");
        animator->resetTrigger("angry2");
    }
    // With even chances, 40 draws miss one of the two entries about once in 550 billion runs, and
    // the probe above has already checked each draw.
    EXPECT_TRUE(seen1 && seen2);
}

// The message has to name both the empty field and the object's path, so that whoever set up the
// mob can find it.
TEST_F(MobAnimation, AnEmptyTriggerListIsAnErrorNamingIt) {
    anim->_angryTriggerNameList.clear();
    try {
        anim->StartAngryAnimation();
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("_angryTriggerNameList"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("/Mob"), std::string::npos);
    }
}

TEST_F(MobAnimation, WithoutInitialisationTheOperationsSaySo) {
    auto* fresh = scene().createObject("Fresh")->addComponent<PeacefulMobAnimComponent>();
    // Two kinds of error: using the component before initialising it is a logic_error, while a
    // missing animator is a runtime_error.
    EXPECT_THROW(fresh->StartWalkAnim(), std::logic_error);
    EXPECT_THROW(fresh->InitializeVariables(), std::runtime_error) << "no animator on it";
    // Both problems are thrown to the caller, not written to the log.
    EXPECT_TRUE(errors().empty());
}

}  // namespace
