// A mob that notices the monster during the tutorial restarts the level.
#include <gtest/gtest.h>

#include "host/core/log.h"
#include "mobs/peaceful_mob_component.h"
#include "tutorial/tutorial_level.h"

namespace {

using namespace Orvane;

class TutorialRestart : public tutorial_test::TutorialLevel {};

struct NoticeCase {
    const char* name;
    bool running, angry;
};

class AMobNotices : public TutorialRestart, public ::testing::WithParamInterface<NoticeCase> {
public:
    // Plays into the hiding step with one mob (mob follows it into a reloaded level), then
    // has that mob notice the monster as the case says; the mob of the level it noticed in.
    host::Ref<PeacefulMobComponent> noticeWhileHiding() {
        fillRecord = [this](GameData& g) {
            mob = engine.scene().createObject("Mob")->addComponent<PeacefulMobComponent>();
            g.PeacefulMobList.push_back(mob.get());
        };
        play();
        player().IsMoving = true;
        frame();
        EXPECT_EQ(system()._currentTutor, ETutor::Hiding);
        host::Ref<PeacefulMobComponent> noticing = mob;
        noticing->_isRunning = GetParam().running;
        noticing->IsAngry = GetParam().angry;
        return noticing;
    }
    host::Ref<PeacefulMobComponent> mob;
};

TEST_P(AMobNotices, AndTheLevelRestartsWithTheTutorialFromItsFirstStep) {
    host::Ref<PeacefulMobComponent> noticing = noticeWhileHiding();
    frame();
    EXPECT_TRUE(prefs->get("saveKey")) << "a restart saves the record";
    frame();  // the reload
    EXPECT_FALSE(noticing) << "the old level is gone";
    ASSERT_TRUE(mob) << "and a new one is loaded";
    EXPECT_EQ(current(), EGamestate::Tutorial);
    EXPECT_EQ(system()._currentTutor, ETutor::Initial);
    EXPECT_FALSE(record().WasTutorial);
    frame();
    EXPECT_EQ(prompt(), "Drag to move");
}

// With a delay the player first reads why (on the prompt and in the log), with nothing saved
// or reloaded yet; the restart follows on the unscaled clock.
TEST_P(AMobNotices, AndThePromptSaysWhyBeforeTheRestart) {
    restartDelay = 2;
    host::Ref<PeacefulMobComponent> noticing = noticeWhileHiding();
    host::log::Capture log;
    frame();
    EXPECT_EQ(prompt(), GetParam().angry ? "They are angry!" : "They saw you!");
    EXPECT_FALSE(shown("Arrow"));
    ASSERT_EQ(log.texts(host::log::Level::Info).size(), 1u);
    EXPECT_EQ(log.texts(host::log::Level::Info)[0],
              std::string("Tutorial starts again: /Mob ") +
                  (GetParam().angry ? "got angry" : "noticed the monster"));
    seconds(1.9);
    EXPECT_FALSE(prefs->get("saveKey")) << "no restart before the reason has been read";
    EXPECT_TRUE(noticing);
    EXPECT_EQ(prompt(), GetParam().angry ? "They are angry!" : "They saw you!");
    seconds(0.2);
    EXPECT_TRUE(prefs->get("saveKey"));
    frame();
    EXPECT_FALSE(noticing) << "reloaded";
    EXPECT_EQ(prompt(), "Drag to move");
}

INSTANTIATE_TEST_SUITE_P(, AMobNotices,
                         ::testing::Values(NoticeCase{"ThatFlees", true, false},
                                           NoticeCase{"ThatGetsAngry", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
