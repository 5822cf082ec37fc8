// What the start screen, the HUD and the end screens say: the level number, and the end
// texts from the level's data with the defaults behind them.
#include <gtest/gtest.h>

#include "hideplaces/hide_place_component.h"
#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "level/end_screen_showing_system.h"
#include "level/fit_on_screen.h"
#include "level/level_end_texts.h"
#include "level/level_number_showing_system.h"
#include "level/level_outcome.h"
#include "level/pulsing_scale.h"
#include "support/gameplay_scene.h"

namespace {

using namespace Orvane;

// The stored index counts from 0 and the shown number from 1, so index 2 is level 3.
TEST(LevelNumber, CountsFromOneAndFillsEverySlotOfTheFormat) {
    PlayerData player;
    player.CurrentLevelIndex = 2;
    EXPECT_EQ(DisplayedLevelNumber(player), 3);
    EXPECT_EQ(FormatLevelNumber("Level {0}", 3), "Level 3");
    EXPECT_EQ(FormatLevelNumber("{0}/{0}", 12), "12/12");
    EXPECT_EQ(FormatLevelNumber("Level", 3), "Level") << "a format without a slot stays";
    EXPECT_EQ(FormatLevelNumber("{1} {0", 3), "{1} {0") << "only {0} is a slot";
}

// The limit is written as minutes and two-digit seconds with the fraction dropped: 70.9 is 70
// whole seconds, so 1:10. The slots are numbered, so a format may name the time before the people.
TEST(LevelGoal, NamesThePeopleAndTheTimeLimitAsTheTimerShowsIt) {
    EXPECT_EQ(FormatLevelGoal("Scare {0} people in {1}", 3, 100), "Scare 3 people in 1:40");
    EXPECT_EQ(FormatLevelGoal("{1}: {0}", 5, 70.9f), "1:10: 5");
    EXPECT_EQ(FormatLevelGoal("Scare them", 2, 9), "Scare them");
}

TEST(EndTexts, ALevelsOwnTextsWinAndEmptyOrMissingOnesFallBackToTheDefaults) {
    host::Engine engine;
    auto* texts = engine.scene().createObject("Level")->addComponent<LevelEndTexts>();
    texts->WinMessage = "Boo! The kitchen is empty.";
    // An empty text counts as not set, so the default title is expected for it below; a null
    // component means defaults throughout.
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

// Fresh game data has an empty hide place list, and a loss with no place standing is a wrecked
// level, not a time-up.
TEST(EndTexts, ALevelWithNoHidePlacesLeftWasWrecked) {
    GameData game;
    EXPECT_EQ(LossOutcome(game), LevelOutcome::Wrecked);
}

// The factor rests at 1, peaks half a period in and is back at 1 when the period ends. With a
// swell of 0.1 and a period of 2 the top is 1.1 at time 1; time 101 is fifty periods later and
// gives the same, with a wider tolerance for float rounding.
TEST(PulsingScale, SwellsFromRestToItsTopAndBackEachPeriod) {
    EXPECT_FLOAT_EQ(PulsingScale::FactorAt(0, 0.1f, 2), 1);
    EXPECT_NEAR(PulsingScale::FactorAt(1, 0.1f, 2), 1.1f, 1e-6f);
    EXPECT_NEAR(PulsingScale::FactorAt(2, 0.1f, 2), 1, 1e-6f);
    EXPECT_NEAR(PulsingScale::FactorAt(101, 0.1f, 2), 1.1f, 1e-5f);
    EXPECT_FLOAT_EQ(PulsingScale::FactorAt(1, 0.1f, 0), 1) << "no period: no pulse";
}

TEST(ScaredSummary, SaysHowManyOfTheTargetWereScared) {
    EXPECT_EQ(FormatScaredSummary("{0} of {1} scared", 2, 3), "2 of 3 scared");
    EXPECT_EQ(FormatScaredSummary("{1}/{0}", 0, 5), "5/0");
    EXPECT_EQ(FormatScaredSummary("so close", 2, 3), "so close");
}

// The lose screen says the cause and, beside it, how close the player came.
class LoseScreen : public gameplay_test::GameplayScene {
public:
    // The target of 3 in the summary comes from this level, the one entry in the container. The
    // texts are set by hand because no screen is loaded.
    LoseScreen() {
        config->LevelContainer = std::make_shared<LevelContainer>();
        auto* root = engine.templates().createObject("Level");
        auto* level = root->addComponent<LevelComponent>();
        level->MobsToScareForWin = 3;
        config->LevelContainer->Levels.push_back(level);
        system = addSystem<LoseScreenShowingSystem>();
        system->_message = scene().createObject("Message")->addComponent<host::ui::Text>();
        system->_summary = scene().createObject("Summary")->addComponent<host::ui::Text>();
    }
    LoseScreenShowingSystem* system = nullptr;
};

TEST_F(LoseScreen, NamesTheCauseAndHowManyOfTheTargetWereScared) {
    auto* place = scene().createObject("Wardrobe")->addComponent<HidePlaceComponent>();
    // A hide place that still stands makes the loss a time-up; with an empty list it would read as
    // wrecked.
    game->HidePlaceList.emplace_back(place);
    game->ScaredMobs = 2;
    system->OnInit();
    EXPECT_EQ(system->_message->text, end_text_defaults::kTimeUpMessage);
    EXPECT_EQ(system->_summary->text, "2 of 3 scared");

    // The one place is now destroyed, so the same system, entered again, must change both the
    // cause and the count and keep nothing from its first showing.
    place->IsDestroyed = true;
    game->ScaredMobs = 0;
    system->OnInit();
    EXPECT_EQ(system->_message->text, end_text_defaults::kWreckedMessage);
    EXPECT_EQ(system->_summary->text, "0 of 3 scared");
}

// The scale is the room from the screen's centre to its edge, less the margin, over how far the
// panel reaches, and it is capped at 1. On the tall phone the panel reaches 710 up where 960 - 24
// = 936 is free, and 450 sideways where 516 is, so it stays whole.
TEST(FitOnScreen, APanelKeepsItsSizeWhereItFitsAndShrinksWholeOnAShortOrNarrowScreen) {
    const host::Vec2 card{900, 1000};
    EXPECT_FLOAT_EQ(FitScale(card, {0, 170}, 40, {1080, 1920}, 24), 1) << "a tall phone";
    // Landscape, 1920 x 1080 units: 170 + 500 + 40 above the centre must fit in 540 - 24.
    EXPECT_NEAR(FitScale(card, {0, 170}, 40, {1920, 1080}, 24), 516.0f / 710, 1e-5f);
    // Here the width decides: half of 800 less 24 leaves 376 for a half width of 450, while the
    // height has room to spare.
    EXPECT_NEAR(FitScale(card, {0, 0}, 0, {800, 1920}, 24), 376.0f / 450, 1e-5f) << "narrow";
}

}  // namespace
