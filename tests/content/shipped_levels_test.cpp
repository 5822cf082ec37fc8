// The shipped levels, each loaded through the real data store and baked as the game starts
// it: what a level must keep so that it can be played (the people find free destinations,
// the monster reaches every hide place and comes out of it cleanly) and so that the levels
// get harder one after the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "expect_same_answers.h"
#include "hideplaces/hide_place_component.h"
#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "host/nav/navigation_agent.h"
#include "host/nav/navigation_obstacle.h"
#include "host/nav/navigation_surface.h"
#include "host/physics/collider.h"
#include "host/physics/physics_world.h"
#include "level_walk.h"
#include "mobs/peaceful_mob_component.h"
#include "mobs/random_movement_component.h"
#include "mobs/random_movement_destination_component.h"
#include "mobs/visability_component.h"
#include "player/hideable_component.h"
#include "player/level_slider.h"
#include "player/player_component.h"
#include "support/temp_folder.h"

namespace {

using content_test::LevelWalk;
using host::Vec3;

// Valid level indexes run from 0 to 5, and 0 is the tutorial. A level added to the container fails
// the size check below until this number is raised; only then does the per-level suite cover it
// too.
constexpr int kLevels = 6;

// Gives each case of the per-level suite its ending, for example Level3 for index 3. gtest wants
// these names unique and made of letters, digits or underscores.
std::string levelName(const ::testing::TestParamInfo<int>& info) {
    return "Level" + std::to_string(info.param);
}

TEST(ShippedLevelList, HoldsSixLevelsAndOnlyTheFirstIsTheTutorial) {
    testing_support::TempFolder data;
    LevelWalk walk(data.path());
    const auto& levels = walk.levels().Levels;
    // Stops the test on a wrong count, since the loop indexes the list up to kLevels - 1.
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(kLevels));
    for (int i = 0; i < kLevels; ++i) {
        ASSERT_TRUE(levels[static_cast<std::size_t>(i)]) << "level " << i;
        EXPECT_EQ(levels[static_cast<std::size_t>(i)]->IsTutorial, i == 0) << "level " << i;
    }
}

// What makes a level hard, read from the loaded level.
struct Figures {
    // The figures for speeds and senses hold the highest value found among the people, so one
    // sharp-eyed person sets the level's sight. Everything starts at 0, which is also what a
    // missing slider leaves behind.
    std::size_t people = 0, hidePlaces = 0;
    int toScare = 0;
    float timeToLose = 0, walk = 0, run = 0, sight = 0, angle = 0, feel = 0;
    float swing = 0, greenZone = 0;  // the scare slider's speed and green part
};

// Loads the level in an engine and data folder of its own. The counts come from searches of the
// whole scene, so a second level in the same engine would be counted in. The result is plain
// numbers and outlives the engine, which goes at the return.
Figures figuresOf(int index) {
    testing_support::TempFolder data;
    LevelWalk walk(data.path());
    host::GameObject& level = walk.load(index);
    host::Scene& scene = walk.engine().scene();
    Figures f;
    f.timeToLose = level.requireComponent<Orvane::LevelComponent>().TimeToLose;
    f.toScare = level.requireComponent<Orvane::LevelComponent>().MobsToScareForWin;
    f.hidePlaces = scene.findAll<Orvane::HidePlaceComponent>().size();
    // The slider is optional on a level. Without one both figures stay 0, which the checks on
    // swing can tell from a real setting.
    if (const auto* slider = level.getComponent<Orvane::LevelSlider>()) {
        f.swing = slider->SliderSpeed;
        f.greenZone = slider->GreenZoneSize;
    }
    for (auto* mob : scene.findAll<Orvane::PeacefulMobComponent>()) {
        ++f.people;
        const auto& sense = mob->gameObject().requireComponent<Orvane::VisabilityComponent>();
        // Walking speed comes from the navigation agent, running speed from the mob itself. Two
        // people walking at 1 and 1.5 give 1.5.
        f.walk = std::max(f.walk,
                          mob->gameObject().requireComponent<host::nav::NavigationAgent>().speed);
        f.run = std::max(f.run, mob->_runningSpeed);
        f.sight = std::max(f.sight, sense.VisionDistance());
        f.angle = std::max(f.angle, sense.VisionAngle());
        f.feel = std::max(f.feel, sense._feelDistance);
    }
    return f;
}

// The tutorial stands outside the strict chain of the next test and is only held to be no harder
// than level 1. Speed and time must differ strictly, while the slider's settings may be equal.
TEST(ShippedLevelList, TheTutorialRoomHasTwoHidePlacesAndTwoSlowPeople) {
    const Figures tutorial = figuresOf(0), first = figuresOf(1);
    EXPECT_EQ(tutorial.hidePlaces, 2u);
    EXPECT_EQ(tutorial.people, 2u);
    EXPECT_LT(tutorial.walk, first.walk);
    EXPECT_GT(tutorial.timeToLose, first.timeToLose);
    EXPECT_LE(tutorial.swing, first.swing);
    EXPECT_GE(tutorial.greenZone, first.greenZone);
}

// Compares neighbours, four pairs from 1-2 to 4-5. Times, speeds, sight, angle and slider must
// change strictly; counts of people, scares and hide places, and the feeling distance, may stay
// the same but not turn back.
TEST(ShippedLevelList, EachLevelAfterTheTutorialIsHarderThanTheOneBefore) {
    Figures before = figuresOf(1);
    // Every level sets its own swing, so the order below does not hang on the scene's.
    EXPECT_GT(before.swing, 0);
    EXPECT_GT(before.greenZone, 0);
    for (int i = 2; i < kLevels; ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        const Figures f = figuresOf(i);
        EXPECT_LT(f.timeToLose, before.timeToLose);
        EXPECT_GE(f.toScare, before.toScare);
        EXPECT_GE(f.people, before.people);
        EXPECT_LE(f.hidePlaces, before.hidePlaces);
        EXPECT_GT(f.walk, before.walk);
        EXPECT_GT(f.run, before.run);
        EXPECT_GT(f.sight, before.sight);
        EXPECT_GT(f.angle, before.angle);
        EXPECT_GE(f.feel, before.feel);
        // A level without its own slider reads 0 here and fails, because level 1 already swings
        // faster than 0. The green part alone would not show it, as 0 is smaller than any green
        // part before.
        EXPECT_GT(f.swing, before.swing);
        EXPECT_LT(f.greenZone, before.greenZone);
        // Moves the yardstick on, so that each level is measured against its direct predecessor
        // and not against level 1.
        before = f;
    }
}

// Loads the level named by the parameter afresh for each test. The members are built in the order
// they are declared, and each needs the ones above it: the walk takes the folder's path, the level
// comes from the walk, the monster is searched in the walk's scene. Keep that order; destruction
// runs backwards, so the folder outlasts the engine that uses it.
class ShippedLevel : public ::testing::TestWithParam<int> {
protected:
    testing_support::TempFolder data;
    LevelWalk walk{data.path()};
    host::GameObject& level = walk.load(GetParam());
    host::GameObject& monster = requireMonster();

    // Fills a reference member, so it must return an object or throw. gtest's ASSERT macros do not
    // fit here, as they return from a void function; the exception makes the test fail instead.
    // Both no monster and more than one are refused.
    host::GameObject& requireMonster() {
        auto players = walk.engine().scene().findAll<Orvane::PlayerComponent>();
        if (players.size() != 1)
            throw std::runtime_error("the level has " + std::to_string(players.size()) +
                                     " monsters");
        return players.front()->gameObject();
    }
    template <class T>
    std::vector<T*> all() {
        return walk.engine().scene().template findAll<T>();
    }
    Vec3 start() { return monster.transform().position(); }
    // A point the agents can stand on exactly (they arrive within a centimetre) and walk to
    // from the monster's start.
    void expectWalkable(Vec3 p, const std::string& what) {
        // The search goes 5 cm sideways but the hit must lie within 1 cm, so a point 3 cm off the
        // edge is found and still fails. The wider 2 m search only serves the message and runs
        // only when the check has failed.
        Vec3 on, nearest;
        EXPECT_TRUE(walk.nearestOnMesh(p, 0.05f, on) && content_test::flatDistance(on, p) < 0.01f)
            << what << " at " << p << " is off the mesh; the nearest point on it is "
            << (walk.nearestOnMesh(p, 2.0f, nearest) ? nearest : p);
        EXPECT_TRUE(walk.connected(start(), p)) << what << " cannot be reached from the monster";
    }
};

// The other tests ask for paths from this spot, so when it is off the mesh their failures say
// little about the places themselves.
TEST_P(ShippedLevel, TheMonsterStartsOnTheBakedMesh) {
    Vec3 on;
    const Vec3 start = monster.transform().position();
    ASSERT_TRUE(walk.nearestOnMesh(start, 0.05f, on));
    EXPECT_LT(content_test::flatDistance(on, start), 0.01f);
}

// Only people who may move count. The comparison is strict: three movers need at least four
// destinations, so that one is still free when each mover holds a different one.
TEST_P(ShippedLevel, HasMoreDestinationsThanMovingPeople) {
    int moving = 0;
    for (auto* wanderer : all<Orvane::RandomMovementComponent>())
        if (!wanderer->DoNotMove()) ++moving;
    EXPECT_GT(all<Orvane::RandomMovementDestinationComponent>().size(),
              static_cast<std::size_t>(moving));
}

TEST_P(ShippedLevel, EveryDestinationAndEveryPersonStandsWhereTheMonsterCanWalk) {
    auto points = all<Orvane::RandomMovementDestinationComponent>();
    ASSERT_FALSE(points.empty());
    for (auto* point : points) {
        const std::string name = point->gameObject().name();
        expectWalkable(point->transform().position(), name);
        // The waiting range is put into a vector so that a failure prints both ends. The shorter
        // wait must be above 0 and not exceed the longer: 2 to 2 passes, 0 to 3 does not.
        const Vec3 minMax{point->WaitingTimeRange().x, point->WaitingTimeRange().y, 0};
        EXPECT_TRUE(minMax.x > 0 && minMax.x <= minMax.y) << name << " waits " << minMax;
    }
    // People who do not move are checked as well, since the monster must be able to reach them
    // too.
    for (auto* wanderer : all<Orvane::RandomMovementComponent>())
        expectWalkable(wanderer->transform().position(), wanderer->gameObject().name());
}

// A hide place's trigger and carving obstacle as boxes in its own frame, in metres.
struct PlaceBoxes {
    // Centres and half sizes run along the place's own axes, so the boxes of a turned place can
    // still be compared axis by axis.
    Vec3 triggerCenter, triggerHalf, obstacleCenter, obstacleHalf;
};

// The components store sizes in unscaled local units; multiplying by the world scale turns them
// into metres. A size of 2 under a scale of 1.5 becomes 3, so the half size is 1.5. The scale has
// to be positive, or the half sizes would turn negative.
PlaceBoxes boxesOf(const Orvane::HidePlaceComponent& place) {
    const host::GameObject& o = place.gameObject();
    const auto& trigger = o.requireComponent<host::physics::BoxCollider>();
    const auto& obstacle = o.requireComponent<host::nav::NavigationObstacle>();
    const Vec3 s = o.transform().lossyScale();
    auto scaled = [&](Vec3 v) { return Vec3{v.x * s.x, v.y * s.y, v.z * s.z}; };
    return {scaled(trigger.center), scaled(trigger.size) * 0.5f, scaled(obstacle.center),
            scaled(obstacle.size) * 0.5f};
}

// How far a point (world space) lies outside the trigger's footprint, in metres; 0 inside.
float outsideFootprint(const Orvane::HidePlaceComponent& place, Vec3 world) {
    const PlaceBoxes b = boxesOf(place);
    const Vec3 s = place.transform().lossyScale();
    Vec3 local = place.transform().inverseTransformPoint(world);
    // The inverse transform takes the scale out, so it is multiplied back in to compare with the
    // boxes in metres.
    local = {local.x * s.x, local.y * s.y, local.z * s.z};
    // Height is left out, and an axis on which the point lies within the box adds 0. With the
    // centre at 0 and half sizes of 0.5, a point at x 0.9, z 0.8 is 0.4 and 0.3 outside, which
    // makes 0.5.
    const float dx = std::max(0.0f, std::fabs(local.x - b.triggerCenter.x) - b.triggerHalf.x);
    const float dz = std::max(0.0f, std::fabs(local.z - b.triggerCenter.z) - b.triggerHalf.z);
    return std::hypot(dx, dz);
}

TEST_P(ShippedLevel, EveryHidePlaceNamesADestinationWithinTheScareReach) {
    auto places = all<Orvane::HidePlaceComponent>();
    EXPECT_GE(places.size(), 2u);
    // The reach is compared below with the full distance, height included, less 10 cm to spare: a
    // reach of 2 asks for less than 1.9.
    const float reach = monster.requireComponent<Orvane::HideableComponent>().ScareRadius;
    auto people = all<Orvane::PeacefulMobComponent>();
    ASSERT_FALSE(people.empty());
    // The first person's capsule stands for everybody's. A radius of 0.3 means the destination
    // must lie more than 0.35 outside the trigger.
    const float personRadius =
        people.front()->gameObject().requireComponent<host::physics::CapsuleCollider>().radius;
    for (auto* place : places) {
        const std::string name = place->gameObject().name();
        Orvane::RandomMovementDestinationComponent* near = place->_nearRandomDestination.get();
        // An empty link ends the test here, because the checks after it read through the pointer.
        ASSERT_TRUE(near) << name << " has no destination beside it";
        EXPECT_TRUE(near->gameObject().transform().isChildOf(level.transform()))
            << name << " names a destination outside its level";
        // A person waiting there can be scared from the place, and stands clear of its
        // trigger: angry, they walk over to wreck it.
        EXPECT_LT(Vec3::distance(place->transform().position(), near->transform().position()),
                  reach - 0.1f)
            << name << " and " << near->gameObject().name();
        EXPECT_GT(outsideFootprint(*place, near->transform().position()), personRadius + 0.05f)
            << near->gameObject().name() << " stands in " << name << "'s trigger";
    }
}

TEST_P(ShippedLevel, TriggersReachPastTheCarvingAndTheMonsterComesOutClearOfThem) {
    const float pad = level.requireComponent<host::nav::NavigationSurface>().agentRadius;
    const float body = monster.requireComponent<host::physics::CapsuleCollider>().radius;
    for (auto* place : all<Orvane::HidePlaceComponent>()) {
        const std::string name = place->gameObject().name();
        const PlaceBoxes b = boxesOf(*place);
        // The mesh ends `pad` beyond the obstacle; the trigger must reach further on every side.
        for (int axis : {0, 2}) {
            auto at = [axis](Vec3 v) { return axis == 0 ? v.x : v.z; };
            // The extra 5 cm keep a strip of mesh inside the trigger. With both boxes centred at
            // 0, an obstacle half size of 0.5 and a pad of 0.3, the trigger must reach at least
            // 0.85 each way.
            const float beyond = pad + 0.05f;
            EXPECT_LE(at(b.triggerCenter) - at(b.triggerHalf),
                      at(b.obstacleCenter) - at(b.obstacleHalf) - beyond)
                << name << " axis " << axis;
            EXPECT_GE(at(b.triggerCenter) + at(b.triggerHalf),
                      at(b.obstacleCenter) + at(b.obstacleHalf) + beyond)
                << name << " axis " << axis;
        }
        ASSERT_TRUE(place->ScareSpawner()) << name << " has no exit point";
        const Vec3 exit = place->ScareSpawner()->transform().position();
        // Touching the trigger again at once would hide the monster again.
        EXPECT_GT(outsideFootprint(*place, exit), body) << name << "'s exit point";
        expectWalkable(exit, name + "'s exit point");
    }
}

// Tries points across the trigger's footprint every 10 cm, from one edge to the other, and stops
// at the first that works.
TEST_P(ShippedLevel, TheMonsterCanWalkIntoEveryHidePlaceFromItsStart) {
    for (auto* place : all<Orvane::HidePlaceComponent>()) {
        const PlaceBoxes b = boxesOf(*place);
        const Vec3 s = place->transform().lossyScale();
        bool reached = false;
        // Some point of the trigger's footprint lies on the mesh and leads to the start.
        for (float x = -b.triggerHalf.x; x <= b.triggerHalf.x && !reached; x += 0.1f)
            for (float z = -b.triggerHalf.z; z <= b.triggerHalf.z && !reached; z += 0.1f) {
                // The boxes are in metres while transformPoint expects unscaled local units, hence
                // the division by the scale.
                const Vec3 local{(b.triggerCenter.x + x) / s.x, 0, (b.triggerCenter.z + z) / s.z};
                const Vec3 p = place->transform().transformPoint(local);
                Vec3 on;
                // The 1 cm limit matters here: with the 5 cm search alone, a mesh point just
                // outside the trigger could pass for one inside it.
                reached = walk.nearestOnMesh(p, 0.05f, on) &&
                          content_test::flatDistance(on, p) < 0.01f && walk.connected(start(), p);
            }
        EXPECT_TRUE(reached) << place->gameObject().name() << " cannot be walked into";
    }
}

TEST_P(ShippedLevel, NobodyStartsWhereTheySeeOrFeelTheMonster) {
    // No frame has run since the level was loaded, so the colliders are brought to their
    // transforms before the senses are asked.
    walk.engine().services().get<host::physics::PhysicsWorld>().syncTransforms();
    auto people = all<Orvane::VisabilityComponent>();
    ASSERT_GE(people.size(), 2u);
    for (auto* sense : people) {
        EXPECT_FALSE(sense->CanSee(monster.transform())) << sense->gameObject().name();
        EXPECT_FALSE(sense->CanFeel(monster.transform())) << sense->gameObject().name();
    }
}

TEST_P(ShippedLevel, AsksForNoMoreScaresThanThereArePeople) {
    const int toScare = level.requireComponent<Orvane::LevelComponent>().MobsToScareForWin;
    // A goal of 0 would need no scare at all, and one above the number of people could not be met
    // by scaring each of them once.
    EXPECT_GE(toScare, 1);
    EXPECT_LE(static_cast<std::size_t>(toScare), all<Orvane::PeacefulMobComponent>().size());
}

// The browser build bakes the level as the desktop does and answers its navigation alike
// (corners at tile seams aside, a few centimetres).
TEST_P(ShippedLevel, TheBrowserBuildsNavigationAnswersAsTheDesktops) {
    // Input and settings both come from the level's own surface, so the comparison uses the
    // shipped geometry. The number passed along differs per level, from 11 to 16.
    auto& surface = level.requireComponent<host::nav::NavigationSurface>();
    nav_probe::expectSameAnswers({surface.collectInput(), surface.settings()},
                                 static_cast<std::uint32_t>(11 + GetParam()));
}

// Range leaves out its upper end, so the cases are 0 to 5, tutorial included.
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevel, ::testing::Range(0, kLevels), levelName);

}  // namespace
