// The monster slides along the furniture it is steered into: a stick held at a slant against a
// table, a desk with its chair, or a row of desks carries it along and past the piece, the way
// the player sees the furniture, with no invisible corner or pocket to catch on.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "content/level_walk.h"
#include "host/nav/navigation_agent.h"
#include "player/player_component.h"

namespace {

struct SlideCase {
    const char* name;
    int level;
    host::Vec3 from;
    host::Vec3 stick;  // held for the whole run, a full push
    float seconds;
    // Where it must have got to: past this x or z (the other left at nan).
    float pastX, pastZ;
};

void PrintTo(const SlideCase& c, std::ostream* os) {
    *os << c.name;
}

class FurnitureSlide : public ::testing::TestWithParam<SlideCase> {};

TEST_P(FurnitureSlide, AStickHeldAtASlantCarriesTheMonsterAlongAndPastThePiece) {
    const SlideCase& c = GetParam();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("furniture_slide_" + std::string(c.name));
    content_test::LevelWalk walk(dir);
    host::GameObject& level = walk.load(c.level);
    auto monsters = level.getComponentsInChildren<Orvane::PlayerComponent>();
    ASSERT_EQ(monsters.size(), 1u);
    auto* agent = monsters[0]->getComponent<host::nav::NavigationAgent>();
    ASSERT_TRUE(agent);
    agent->transform().setPosition(c.from);
    // As the movement system moves it: the monster's top speed, a 60th of a second a frame.
    const float speed = monsters[0]->MaxSpeed();
    const host::Vec3 step = c.stick.normalized() * (speed / 60);
    for (int f = 0; f < static_cast<int>(c.seconds * 60); ++f) agent->move(step);
    const host::Vec3 at = agent->transform().position();
    // "Past" is further along the stick's own way on that axis.
    auto past = [](float at, float bound, float way) { return way < 0 ? at < bound : at > bound; };
    if (!std::isnan(c.pastX)) {
        EXPECT_TRUE(past(at.x, c.pastX, c.stick.x)) << "stopped at " << at;
    }
    if (!std::isnan(c.pastZ)) {
        EXPECT_TRUE(past(at.z, c.pastZ, c.stick.z)) << "stopped at " << at;
    }
    std::filesystem::remove_all(dir);
}

constexpr float kAny = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Shipped, FurnitureSlide,
    ::testing::Values(
        SlideCase{"PlayroomTableFromTheLeft", 0, {-1.8f, 0, 1}, {1, 0, 0.2f}, 1.5f, kAny, 2.2f},
        SlideCase{"PlayroomTableFromTheRight", 0, {1.8f, 0, 1}, {-1, 0, 0.2f}, 1.5f, kAny, 2.2f},
        SlideCase{"PlayroomTableFromBelow", 0, {0, 0, -1.5f}, {-0.3f, 0, 1}, 1.5f, kAny, 2.0f},
        SlideCase{"LivingRoomTableAndChairs", 1, {3.6f, 0, -1}, {0.2f, 0, 1}, 2, kAny, 1.3f},
        SlideCase{"KitchenTableAndChairs", 3, {0.8f, 0, -1.5f}, {0.2f, 0, 1}, 2, kAny, 1.3f},
        SlideCase{
            "OfficeDeskAndChairFromTheSide", 4, {-1.3f, 0, -2.6f}, {1, 0, 0.35f}, 2, kAny, -0.5f},
        SlideCase{"OfficeAlongTheFrontDesks", 4, {-4.5f, 0, -2.9f}, {1, 0, 0.15f}, 2, 2.0f, kAny}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
