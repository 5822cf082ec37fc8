/*
 * Checks when play turns into a loss: the time limit is reached, or no intact hide place is left,
 * and what a loss does to people who are walking. The fixture builds the scene through RulesScene,
 * then fills the game record with hide places and the limit, and the tests run frames until the
 * state changes. Times are measured on the level clock, which stands still while the time scale is
 * zero. A derived fixture adds a floor, a navigation mesh and three mobs to the same play state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hideplaces/hide_place_component.h"
#include "host/anim/animator.h"
#include "host/nav/navigation_agent.h"
#include "host/nav/navigation_surface.h"
#include "host/physics/collider.h"
#include "level/lose_check_system.h"
#include "mobs/peaceful_mob_anim_component.h"
#include "mobs/peaceful_mob_component.h"
#include "rules_scene.h"
#include "support/person_builder.h"

namespace {

using namespace Orvane;
using Strings = std::vector<std::string>;

class LoseCheck : public gameplay_test::RulesScene {
public:
    // Play with `placeCount` intact hide places, the given time limit and `extras` built into
    // the scene too.
    void play(int placeCount, float timeToLose, bool vibro = true,
              std::function<void(host::Scene&)> extras = nullptr) {
        // The vibration flag goes in through the saved record, so the haptics seen by the tests
        // depend on the player's setting.
        RulesScene::play(std::string(R"({"IsVibroOn":)") + (vibro ? "true" : "false") + "}",
                         [this, placeCount, extras](host::Scene& s, GameStateSetuper* game) {
                             addSystem<LoseCheckSystem>(game, "LoseCheck");
                             for (int i = 0; i < placeCount; ++i)
                                 places.push_back(s.createObject("Place" + std::to_string(i))
                                                      ->addComponent<HidePlaceComponent>());
                             if (extras) extras(s);
                         });
        // The builder above has filled places by now, and the record takes the same pointers, so a
        // test that sets IsDestroyed on a place changes what the rule sees.
        for (auto* place : places) gameRecord().HidePlaceList.push_back(place);
        gameRecord().TimeToLose = timeToLose;
        startedAt = engine.time().levelTime;
    }
    // Frames until the state leaves play (at most `seconds` of them); the play time then.
    double playUntilTheEnd(double seconds) {
        // The second condition ends the wait if no loss comes. Both it and the loss by time need
        // the level clock to move, so the time scale must not be zero here.
        while (current() == EGamestate::Game && engine.time().levelTime < startedAt + seconds)
            frame();
        return engine.time().levelTime - startedAt;
    }

    std::vector<HidePlaceComponent*> places;
    double startedAt = 0;
};

TEST_F(LoseCheck, StampsTheStartOfPlayOnTheLevelClock) {
    play(1, 60);
    for (int i = 0; i < 30; ++i) frame();
    // OnInit is called again by hand after 30 frames, so the stamp must equal the clock at this
    // moment and not the zero of a scene just started.
    engine.scene().find("LoseCheck")->getComponent<LoseCheckSystem>()->OnInit();
    EXPECT_FLOAT_EQ(gameRecord().StartGameTime, static_cast<float>(engine.time().levelTime));
    EXPECT_GT(gameRecord().StartGameTime, 0.5f) << "half a second after the scene started";
}

TEST_F(LoseCheck, TheLevelIsLostWhenThePlayTimeReachesTheLimit) {
    play(2, 1.5f);
    const double lostAfter = playUntilTheEnd(5);
    EXPECT_EQ(current(), EGamestate::Lose);
    // The loss can only fall on a frame, so the tolerance is one and a half frames of 1/60 second.
    EXPECT_NEAR(lostAfter, 1.5, 1.5 / 60);
    EXPECT_EQ(haptics(), Strings{"failure"});
    EXPECT_FALSE(log.contains("Not allowed transition"));
}

TEST_F(LoseCheck, TheLastWreckedHidePlaceLosesAtOnceWithTimeLeft) {
    play(2, 60);
    // The later place is wrecked first, so a rule that looked only at the last entry of the list
    // would fail here.
    places[1]->IsDestroyed = true;
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(current(), EGamestate::Game) << "one hide place still stands";
    places[0]->IsDestroyed = true;
    frame();
    EXPECT_EQ(current(), EGamestate::Lose);
}

TEST_F(LoseCheck, ALevelWithoutHidePlacesIsLostInTheFirstFrameOfPlay) {
    // With an empty list no place is left standing, which counts as all of them wrecked, although
    // 60 seconds remain.
    play(0, 60, false);
    frame();  // the state's updates run from the frame after it was entered
    EXPECT_EQ(current(), EGamestate::Lose);
    EXPECT_EQ(haptics(), Strings{}) << "vibration is off";
}

TEST_F(LoseCheck, TheLimitDoesNotRunOutWhileTheTimeScaleIsZero) {
    play(1, 1);
    frame();
    engine.setTimeScale(0);
    // 180 frames would be 3 seconds at normal speed, three times the limit. The wait that follows
    // still measures about 1 second from the start, since none of these frames count.
    for (int i = 0; i < 180; ++i) frame();
    EXPECT_EQ(current(), EGamestate::Game);
    engine.setTimeScale(1);
    EXPECT_NEAR(playUntilTheEnd(5), 1, 1.5 / 60);
    EXPECT_EQ(current(), EGamestate::Lose);
}

// People walking across a floor when the time runs out; the first one has been scared.
class LoseWithPeople : public LoseCheck {
public:
    void play() {
        LoseCheck::play(1, 1, true, [this](host::Scene& s) {
            auto* floor = s.createObject("Floor");
            // The box is 0.2 high and centred at -0.1, so its top lies at height 0, where the mobs
            // are placed.
            floor->transform().setPosition({0, -0.1f, 0});
            floor->addComponent<host::physics::BoxCollider>()->size = {30, 0.2f, 30};
            surface = s.createObject("Surface")->addComponent<host::nav::NavigationSurface>();
            for (int i = 0; i < 3; ++i) {
                // The copies stay inactive until the agent's speed and acceleration are set. They
                // start at x = -8, -4 and 0, far enough apart to walk side by side.
                host::GameObject& o =
                    people.inactiveCopy({-8.0f + 4 * i, 0, -8}, 0, "Mob" + std::to_string(i), &s);
                auto* agent = o.getComponent<host::nav::NavigationAgent>();
                agent->speed = 2;
                agent->acceleration = 1000;  // stops within a frame
                o.setActive(true);
                auto* mob = o.getComponent<PeacefulMobComponent>();
                mob->AnimComponent = o.getComponent<PeacefulMobAnimComponent>();
                mob->NavigationAgent = agent;
                mobs.push_back(mob);
            }
        });
        // The mesh is built once the floor is in the scene, and destinations are set only after
        // the next frame, when the agents are on it.
        surface->buildNavMesh();
        frame();  // the agents find the mesh
        for (auto* mob : mobs) {
            mob->AnimComponent->InitializeVariables();
            mob->AnimComponent->StartWalkAnim();
            // At speed 2 the 14 units take about 7 seconds, so everyone is still on the way when
            // the limit of 1 second runs out.
            ASSERT_TRUE(mob->NavigationAgent->setDestination(mob->transform().position() +
                                                             host::Vec3{0, 0, 14}));
            gameRecord().PeacefulMobList.push_back(mob);
        }
        mobs[0]->IsScared = true;
    }
    bool walking(PeacefulMobComponent* mob) const {
        return mob->gameObject().getComponent<host::anim::Animator>()->getBool("walk");
    }

    testing_support::PersonBuilder people{engine};
    host::nav::NavigationSurface* surface = nullptr;
    std::vector<PeacefulMobComponent*> mobs;
};

TEST_F(LoseWithPeople, OnALossThePeopleNotScaredStandStillWhereTheyAre) {
    play();
    playUntilTheEnd(5);
    ASSERT_EQ(current(), EGamestate::Lose);
    std::vector<host::Vec3> at;
    for (auto* mob : mobs) at.push_back(mob->transform().position());
    for (int i = 0; i < 30; ++i) frame();

    // Starts at 1 because mob 0 is the scared one, checked separately below.
    for (std::size_t i = 1; i < mobs.size(); ++i) {
        SCOPED_TRACE(mobs[i]->gameObject().name());
        EXPECT_FALSE(walking(mobs[i]));
        EXPECT_TRUE(mobs[i]->NavigationAgent->isStopped);
        EXPECT_LT(host::Vec3::distance(mobs[i]->NavigationAgent->destination(), at[i]), 1e-3f);
        EXPECT_LT(host::Vec3::distance(mobs[i]->transform().position(), at[i]), 0.05f)
            << "it stops where it stood";
    }
    EXPECT_TRUE(walking(mobs[0])) << "a scared mob is left as it is";
    EXPECT_FALSE(mobs[0]->NavigationAgent->isStopped);
    // Half a second at speed 2 is about 1 unit, so 0.5 shows clearly that it kept walking.
    EXPECT_GT(host::Vec3::distance(mobs[0]->transform().position(), at[0]), 0.5f);
}

}  // namespace
