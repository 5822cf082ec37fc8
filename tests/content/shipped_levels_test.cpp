// The shipped levels, each loaded through the real data store and baked as the game starts
// it: what a level must keep so that it can be played (the people find free destinations,
// the monster reaches every hide place and comes out of it cleanly) and so that the levels
// get harder one after the other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/player_component.h"
#include "components/random_movement_component.h"
#include "components/random_movement_destination_component.h"
#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "level_walk.h"
#include "support/temp_folder.h"

namespace {

using content_test::LevelWalk;
using host::Vec3;

constexpr int kLevels = 6;

std::string levelName(const ::testing::TestParamInfo<int>& info) {
    return "Level" + std::to_string(info.param);
}

TEST(ShippedLevelList, HoldsSixLevelsAndOnlyTheFirstIsTheTutorial) {
    testing_support::TempFolder data;
    LevelWalk walk(data.path());
    const auto& levels = walk.levels().Levels;
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(kLevels));
    for (int i = 0; i < kLevels; ++i) {
        ASSERT_TRUE(levels[static_cast<std::size_t>(i)]) << "level " << i;
        EXPECT_EQ(levels[static_cast<std::size_t>(i)]->IsTutorial, i == 0) << "level " << i;
    }
}

TEST(ShippedLevelList, LaterLevelsGiveLessTimeAndAskForAsManyScaresOrMore) {
    testing_support::TempFolder data;
    LevelWalk walk(data.path());
    const auto& levels = walk.levels().Levels;
    for (std::size_t i = 2; i < levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        EXPECT_LT(levels[i]->TimeToLose, levels[i - 1]->TimeToLose);
        EXPECT_GE(levels[i]->MobsToScareForWin, levels[i - 1]->MobsToScareForWin);
    }
}

class ShippedLevel : public ::testing::TestWithParam<int> {
protected:
    testing_support::TempFolder data;
    LevelWalk walk{data.path()};
    host::GameObject& level = walk.load(GetParam());
    host::GameObject& monster = requireMonster();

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
        Vec3 on;
        EXPECT_TRUE(walk.nearestOnMesh(p, 0.05f, on) && content_test::flatDistance(on, p) < 0.01f)
            << what << " is off the mesh";
        EXPECT_TRUE(walk.connected(start(), p)) << what << " cannot be reached from the monster";
    }
};

TEST_P(ShippedLevel, TheMonsterStartsOnTheBakedMesh) {
    Vec3 on;
    const Vec3 start = monster.transform().position();
    ASSERT_TRUE(walk.nearestOnMesh(start, 0.05f, on));
    EXPECT_LT(content_test::flatDistance(on, start), 0.01f);
}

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
        const Vec3 minMax{point->WaitingTimeRange().x, point->WaitingTimeRange().y, 0};
        EXPECT_TRUE(minMax.x > 0 && minMax.x <= minMax.y) << name << " waits " << minMax;
    }
    for (auto* wanderer : all<Orvane::RandomMovementComponent>())
        expectWalkable(wanderer->transform().position(), wanderer->gameObject().name());
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevel, ::testing::Range(0, kLevels), levelName);

}  // namespace
