// What the autoplayer reads of a level: the real components, through the shared records.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/autoplay/play_view.h"
#include "framework/bootstrap.h"
#include "framework/game_config.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "framework/statics.h"
#include "hideplaces/hide_place_component.h"
#include "host/core/engine.h"
#include "mobs/peaceful_mob_component.h"
#include "mobs/random_movement_component.h"
#include "mobs/random_movement_destination_component.h"
#include "mobs/visability_component.h"
#include "player/hideable_component.h"
#include "player/player_component.h"

namespace {

using host::Vec3;

// The records are read as the autoplayer finds them: injected, through Bootstrap's list.
class PlayViewTest : public ::testing::Test {
public:
    // The records reach the autoplayer through a static list, which outlives a single test.
    // Resetting it here gives the first read of the test its empty start, and the constructor's
    // body runs only once the members below exist.
    PlayViewTest() { Orvane::ResetStatics(); }
    // A destructor's body runs before the members are destroyed, so the statics are reset while
    // the engine and the records are still there.
    ~PlayViewTest() override { Orvane::ResetStatics(); }

    // Declared first and so destroyed last: the fixture gives up its records, whose lists are
    // filled with components of this scene, before the engine goes.
    host::Engine engine;
    std::shared_ptr<Orvane::PlayerData> player = std::make_shared<Orvane::PlayerData>();
    std::shared_ptr<Orvane::GameConfig> config = std::make_shared<Orvane::GameConfig>();
    std::shared_ptr<Orvane::GameData> game = std::make_shared<Orvane::GameData>();
    host::Scene& scene() { return engine.scene(); }

    // Adding the component does not count on it registering itself: the list is filled by hand,
    // and its order is the order of the calls.
    Orvane::RandomMovementDestinationComponent* stop(Vec3 at) {
        auto* o = scene().createObject("Stop");
        o->transform().setPosition(at);
        auto* s = o->addComponent<Orvane::RandomMovementDestinationComponent>();
        game->RandomMovementDestList.push_back(s);
        return s;
    }
    Orvane::HidePlaceComponent* place(const std::string& name, Vec3 at) {
        auto* o = scene().createObject(name);
        o->transform().setPosition(at);
        auto* p = o->addComponent<Orvane::HidePlaceComponent>();
        game->HidePlaceList.push_back(p);
        return p;
    }
    // The ranges given here (5, 70 and 1.5) are the ones the watcher is expected to report later.
    // A yaw of 0 looks along +z, 90 along +x.
    Orvane::PeacefulMobComponent* person(Vec3 at, float yaw) {
        auto* o = scene().createObject("Person");
        o->transform().setPosition(at);
        o->transform().setEulerAngles({0, yaw, 0});
        auto* mob = o->addComponent<Orvane::PeacefulMobComponent>();
        auto* senses = o->addComponent<Orvane::VisabilityComponent>();
        senses->_visionDistance = 5;
        senses->_visionAngle = 70;
        senses->_feelDistance = 1.5f;
        // The mob reaches its senses and its movement through its own fields, so both are filled
        // by hand; the test sets a destination through the second.
        mob->VisabilityComponent = senses;
        mob->RandomMovementComponent = o->addComponent<Orvane::RandomMovementComponent>();
        game->PeacefulMobList.push_back(mob);
        return mob;
    }
};

TEST_F(PlayViewTest, ReadsTheMonsterThePeopleAndTheirStopsFromTheSharedRecords) {
    app::PlayView view;
    // The same view goes into all three reads, so a later read has to overwrite what an earlier
    // one left: monsterActive, for one, must go from true back to false.
    app::readPlay(engine, view);
    EXPECT_FALSE(view.ready);  // nothing injected yet

    auto* monster = scene().createObject("Monster");
    monster->transform().setPosition({1, 0, 2});
    auto* monsterPart = monster->addComponent<Orvane::PlayerComponent>();
    auto* hideable = monster->addComponent<Orvane::HideableComponent>();
    hideable->ScareRadius = 2.5f;
    monsterPart->HideableComponent = hideable;
    game->Player = monsterPart;
    game->ScaredMobs = 2;
    // Two stops are registered and one is blocked at once, so the view should list this one alone;
    // it is also where the calm person is heading.
    auto* held = stop({4, 0, 4});
    stop({-4, 0, 4})->Block();  // withdrawn beside a wrecked place
    auto* calm = person({3, 0, 0}, 90);
    calm->RandomMovementComponent->_currentDestination = held;
    person({-3, 0, 0}, 0)->IsAngry = true;
    // The list shares the fixture's own records, so the hide places added to game further down
    // reach the third read without another injection.
    Orvane::Bootstrap::itemsToInject = {player, config, game};

    app::readPlay(engine, view);
    ASSERT_TRUE(view.ready);
    EXPECT_TRUE(view.monsterActive);
    EXPECT_EQ(view.monster, Vec3(1, 0, 2));
    EXPECT_FALSE(view.hiding);
    EXPECT_EQ(view.scareRadius, 2.5f);
    EXPECT_EQ(view.scared, 2);
    ASSERT_EQ(view.stops.size(), 1u);
    EXPECT_EQ(view.stops[0], Vec3(4, 0, 4));
    ASSERT_EQ(view.people.size(), 2u);
    EXPECT_TRUE(view.people[0].calm());
    // Asserted, not just expected, because the next line dereferences it; the size checks before
    // an index are there for the same reason.
    ASSERT_TRUE(view.people[0].goingTo.has_value());
    EXPECT_EQ(*view.people[0].goingTo, Vec3(4, 0, 4));
    EXPECT_TRUE(view.people[1].angry);
    EXPECT_TRUE(view.anyoneAngry());
    // Only the calm look out; the angry one's senses do not count.
    auto watchers = view.watchers();
    ASSERT_EQ(watchers.size(), 1u);
    EXPECT_EQ(watchers[0].position, Vec3(3, 0, 0));
    EXPECT_NEAR(watchers[0].forward.x, 1, 1e-5f);  // turned 90 degrees: facing +x
    EXPECT_EQ(watchers[0].sightReach, 5);
    EXPECT_EQ(watchers[0].sightAngle, 70);
    EXPECT_EQ(watchers[0].feelReach, 1.5f);
    EXPECT_TRUE(view.places.empty());
    EXPECT_EQ(view.wrecked, 0);
    EXPECT_TRUE(view.scareButton.empty());  // no scare screen in this level

    // The hide places: intact, claimed by an angry person, wrecked; the monster in one.
    auto* bed = place("Bed", {5, 0, 5});
    place("Sofa", {-5, 0, 5})->ShouldBeDestroyed = true;
    place("Wardrobe", {0, 0, -5})->IsDestroyed = true;
    // Hiding is put together by hand from three parts: the flag, the place and the monster's
    // object switched off. The view reports them apart, as hiding, hidingPlace and monsterActive.
    hideable->IsHiding = true;
    hideable->HidingPlace = bed;
    monster->setActive(false);
    app::readPlay(engine, view);
    EXPECT_TRUE(view.hiding);
    EXPECT_FALSE(view.monsterActive);
    ASSERT_EQ(view.places.size(), 3u);
    EXPECT_EQ(view.hidingPlace, bed);
    // Places are looked up by the component itself, so the pointer kept in hidingPlace is enough
    // to get at the name and position.
    ASSERT_NE(view.find(bed), nullptr);
    EXPECT_EQ(view.find(bed)->name, "Bed");
    EXPECT_EQ(view.find(bed)->position, Vec3(5, 0, 5));
    EXPECT_TRUE(view.places[0].intact && !view.places[0].claimed);
    EXPECT_TRUE(view.places[1].intact && view.places[1].claimed);
    // A wrecked place stays in the list, so there are 3 places with 1 counted as wrecked.
    EXPECT_FALSE(view.places[2].intact);
    EXPECT_EQ(view.wrecked, 1);
    // Looking up no place gives null, not some entry.
    EXPECT_EQ(view.find(nullptr), nullptr);
}

}  // namespace
