// The stars a won level earns: the rule's table of outcomes, and the win screen lighting them
// with a line for each star from the level's own rule.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "hideplaces/hide_place_component.h"
#include "level/stars_earning_system.h"
#include "rules_scene.h"
#include "support/trace_recorder.h"

namespace {

using namespace Orvane;

// One outcome of the rule. play holds the seconds left, the level's time limit and the number of
// wrecked places; rule holds the wrecks allowed and the share of the limit that must be left.
struct StarCase {
    const char* name;
    StarPlay play;
    StarRule rule;
    int stars;
    bool wreckEarned, timeEarned;
    const char* wreckLine;
    const char* timeLine;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of StarCase. Without
// it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const StarCase& c, std::ostream* os) {
    *os << c.name;
}

class StarCases : public ::testing::TestWithParam<StarCase> {};

// The lines have a fixed order: the win, the hide places, the time. The win line is earned in each
// case, so the count is 1 plus one for each of the other two that is earned. A line is given for a
// missed star too, with the reason it was missed.
TEST_P(StarCases, OneForTheWinOneForTheHidePlacesOneForTheTimeLeft) {
    const StarCase& c = GetParam();
    const StarResult r = EarnStars(c.play, c.rule);
    EXPECT_EQ(r.stars, c.stars);
    EXPECT_TRUE(r.lines[0].earned);
    EXPECT_EQ(r.lines[0].reason, "Level won");
    EXPECT_EQ(r.lines[1].earned, c.wreckEarned);
    EXPECT_EQ(r.lines[1].reason, c.wreckLine);
    EXPECT_EQ(r.lines[2].earned, c.timeEarned);
    EXPECT_EQ(r.lines[2].reason, c.timeLine);
}

// No wreck allowed and a third of the time left: 30 seconds for a limit of 90, 20 seconds for a
// limit of 60.
constexpr StarRule kDefaults{};

INSTANTIATE_TEST_SUITE_P(Outcomes, StarCases,
                         ::testing::Values(StarCase{"clean and quick",
                                                    {50, 90, 0},
                                                    kDefaults,
                                                    3,
                                                    true,
                                                    true,
                                                    "No hiding place wrecked",
                                                    "Won with 0:50 left"},
                                           StarCase{"a third left to the second",
                                                    {30, 90, 0},
                                                    kDefaults,
                                                    3,
                                                    true,
                                                    true,
                                                    "No hiding place wrecked",
                                                    "Won with 0:30 left"},
                                           StarCase{"a fraction short of a third",
                                                    {29.9f, 90, 0},
                                                    kDefaults,
                                                    2,
                                                    true,
                                                    false,
                                                    "No hiding place wrecked",
                                                    "Win with 0:30 left (had 0:29)"},
                                           StarCase{"one place wrecked",
                                                    {60, 90, 1},
                                                    kDefaults,
                                                    2,
                                                    false,
                                                    true,
                                                    "No hiding place wrecked (1 was)",
                                                    "Won with 1:00 left"},
                                           StarCase{"wrecked and slow",
                                                    {3, 90, 2},
                                                    kDefaults,
                                                    1,
                                                    false,
                                                    false,
                                                    "No hiding place wrecked (2 were)",
                                                    "Win with 0:30 left (had 0:03)"},
                                           StarCase{"won in the last frame",
                                                    {-0.01f, 60, 0},
                                                    kDefaults,
                                                    2,
                                                    true,
                                                    false,
                                                    "No hiding place wrecked",
                                                    "Win with 0:20 left (had 0:00)"},
                                           StarCase{"a level that allows a wreck",
                                                    {40, 100, 1},
                                                    {1, 0.4f},
                                                    3,
                                                    true,
                                                    true,
                                                    "At most 1 hiding place wrecked",
                                                    "Won with 0:40 left"},
                                           StarCase{"more than the level allows",
                                                    {40, 100, 2},
                                                    {1, 0.5f},
                                                    1,
                                                    false,
                                                    false,
                                                    "2 hiding places wrecked, 1 allowed",
                                                    "Win with 0:50 left (had 0:40)"},
                                           StarCase{"no time asked for",
                                                    {0, 100, 0},
                                                    {0, 0},
                                                    3,
                                                    true,
                                                    true,
                                                    "No hiding place wrecked",
                                                    "Won in time"}));

TEST(StarRule, ALevelWithoutItsOwnRuleUsesTheDefaults) {
    // A null level stands for one without a rule component and must give the same values as a
    // default StarRule.
    const StarRule rule = RuleOf(nullptr);
    EXPECT_EQ(rule.wreckedAtMost, 0);
    EXPECT_FLOAT_EQ(rule.timeLeftAtLeast, 1.0f / 3.0f);
}

class WinStars : public gameplay_test::RulesScene {};

// Goes from the level's own rule through the change to the win state to the colours, the texts and
// the trace event. The numbers are chosen so that the wreck star is earned only because of the
// level's rule, and the time star is missed.
TEST_F(WinStars, TheWinScreenLightsTheEarnedStarsAndSaysWhyEachWasEarnedOrMissed) {
    level->TimeToLose = 60;
    auto* rule = level->gameObject().addComponent<LevelStarRule>();
    rule->WreckedAtMost = 1;
    // Half of 60 seconds is 30, where the default third would ask for 20 and the 20 seconds left
    // below would earn the star.
    rule->TimeLeftAtLeast = 0.5f;
    StarsEarningSystem* stars = nullptr;
    std::vector<host::ui::Image*> images;
    std::vector<host::ui::Text*> lines;
    // No systems are added to the play state, so no lose check can end it before the test asks for
    // the win.
    play(R"({"WasTutorial":true})", [](host::Scene&, GameStateSetuper*) {},
         [&](host::Scene& s, GameStateSetuper* win) {
             stars = addSystem<StarsEarningSystem>(win, "Stars");
             for (int i = 0; i < 3; ++i) {
                 images.push_back(
                     s.createObject("Star" + std::to_string(i))->addComponent<host::ui::Image>());
                 lines.push_back(
                     s.createObject("Line" + std::to_string(i))->addComponent<host::ui::Text>());
                 // Images and texts are added in the same order, so index i in both lists belongs
                 // to the same star.
                 stars->_stars.push_back(images.back());
                 stars->_lines.push_back(lines.back());
             }
         });
    for (int i = 0; i < 2; ++i) {
        auto* place = engine.scene()
                          .createObject("Place" + std::to_string(i))
                          ->addComponent<HidePlaceComponent>();
        // Only the first of the two places is wrecked. That is the one wreck the level allows,
        // while the default rule would refuse the star.
        place->IsDestroyed = i == 0;
        gameRecord().HidePlaceList.push_back(place);
    }
    // The recorder has to exist before the state changes, because the event is sent during that
    // change.
    testing_support::TraceRecorder starTrace{engine, "stars"};
    // 40 s of the 60 played: 20 s left, 30 s asked for.
    gameRecord().TimeToLose = level->TimeToLose;
    // Moving the start back makes 40 seconds count as played without running any frames. The value
    // may be negative, as the clock has only just started; what matters is its distance from now.
    gameRecord().StartGameTime = static_cast<float>(engine.time().levelTime) - 40;
    // The results are read straight after this call with no frame between, so the stars must be
    // worked out and shown on entering the state.
    Bootstrap::ChangeGameState(EGamestate::Win);

    // One for the win and one for the hide places; 20 seconds left is less than the 30 asked for.
    EXPECT_EQ(stars->Earned().stars, 2);
    EXPECT_EQ(images[0]->color, stars->_litColor);
    EXPECT_EQ(images[1]->color, stars->_litColor);
    EXPECT_EQ(images[2]->color, stars->_dimColor);
    EXPECT_EQ(lines[0]->text, "\u2713 Level won");
    EXPECT_EQ(lines[1]->text, "\u2713 At most 1 hiding place wrecked");
    EXPECT_EQ(lines[2]->text, "\u2717 Win with 0:30 left (had 0:20)");
    // A missed line differs from an earned one both in its mark and in its colour.
    EXPECT_EQ(lines[2]->color, stars->_missedColor);
    // Exactly one event, so entering the win state must not report the result twice.
    ASSERT_EQ(starTrace.events.size(), 1u);
    EXPECT_EQ(starTrace.events[0]["stars"], 2);
    // The flags follow the order of the lines: win, hide places, time.
    EXPECT_EQ(starTrace.events[0]["earned"], nlohmann::json::array({true, true, false}));
    EXPECT_EQ(starTrace.events[0]["wrecked"], 1);
}

}  // namespace
