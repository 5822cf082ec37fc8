// What the start screen, the HUD and the end screens say: the level number, and the end
// texts from the level's data with the defaults behind them.
#include <gtest/gtest.h>

#include "host/core/engine.h"
#include "level/level_end_texts.h"
#include "level/level_number_showing_system.h"
#include "level/level_outcome.h"
#include "level/pulsing_scale.h"

namespace {

using namespace Orvane;

TEST(LevelNumber, CountsFromOneAndFillsEverySlotOfTheFormat) {
    PlayerData player;
    player.CurrentLevelIndex = 2;
    EXPECT_EQ(DisplayedLevelNumber(player), 3);
    EXPECT_EQ(FormatLevelNumber("Level {0}", 3), "Level 3");
    EXPECT_EQ(FormatLevelNumber("{0}/{0}", 12), "12/12");
    EXPECT_EQ(FormatLevelNumber("Level", 3), "Level") << "a format without a slot stays";
    EXPECT_EQ(FormatLevelNumber("{1} {0", 3), "{1} {0") << "only {0} is a slot";
}

TEST(LevelGoal, NamesThePeopleAndTheTimeLimitAsTheTimerShowsIt) {
    EXPECT_EQ(FormatLevelGoal("Scare {0} people in {1}", 3, 100), "Scare 3 people in 1:40");
    EXPECT_EQ(FormatLevelGoal("{1}: {0}", 5, 70.9f), "1:10: 5");
    EXPECT_EQ(FormatLevelGoal("Scare them", 2, 9), "Scare them");
}

TEST(EndTexts, ALevelsOwnTextsWinAndEmptyOrMissingOnesFallBackToTheDefaults) {
    host::Engine engine;
    auto* texts = engine.scene().createObject("Level")->addComponent<LevelEndTexts>();
    texts->WinMessage = "Boo! The kitchen is empty.";
    texts->WreckedTitle = "";

    EXPECT_EQ(TextsFor(LevelOutcome::Won, texts).message, "Boo! The kitchen is empty.");
    EXPECT_EQ(TextsFor(LevelOutcome::Won, texts).title, end_text_defaults::kWinTitle);
    EXPECT_EQ(TextsFor(LevelOutcome::Wrecked, texts).title, end_text_defaults::kWreckedTitle);
    EXPECT_EQ(TextsFor(LevelOutcome::TimeUp, nullptr).title, end_text_defaults::kTimeUpTitle);
    EXPECT_EQ(TextsFor(LevelOutcome::TimeUp, nullptr).message, end_text_defaults::kTimeUpMessage);
    EXPECT_NE(TextsFor(LevelOutcome::TimeUp, nullptr).message,
              TextsFor(LevelOutcome::Wrecked, nullptr).message)
        << "the two losses say different things";
}

TEST(EndTexts, ALevelWithNoHidePlacesLeftWasWrecked) {
    GameData game;
    EXPECT_EQ(LossOutcome(game), LevelOutcome::Wrecked);
}

TEST(PulsingScale, SwellsFromRestToItsTopAndBackEachPeriod) {
    EXPECT_FLOAT_EQ(PulsingScale::FactorAt(0, 0.1f, 2), 1);
    EXPECT_NEAR(PulsingScale::FactorAt(1, 0.1f, 2), 1.1f, 1e-6f);
    EXPECT_NEAR(PulsingScale::FactorAt(2, 0.1f, 2), 1, 1e-6f);
    EXPECT_NEAR(PulsingScale::FactorAt(101, 0.1f, 2), 1.1f, 1e-5f);
    EXPECT_FLOAT_EQ(PulsingScale::FactorAt(1, 0.1f, 0), 1) << "no period: no pulse";
}

}  // namespace
