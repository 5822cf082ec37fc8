/*
 * Drives the HUD's timer and its row of faces by hand: a test sets the limit and start time in the
 * game data, steps the engine and then calls the system's OnUpdate. Sixty frames make one second
 * of level time. The remaining time is the limit less the level time since StartGameTime, and the
 * text, the fill and the hurry all follow from it. The face row is given the total of scared mobs,
 * not the increase, and turns faces from the front until it matches.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "framework/game_data.h"
#include "host/ui/image.h"
#include "host/ui/rect_transform.h"
#include "host/ui/text.h"
#include "host/ui/vertical_layout_group.h"
#include "level/mobs_showing_screen.h"
#include "level/scared_mobs_showing_system.h"
#include "level/show_timer_system.h"
#include "support/gameplay_scene.h"

namespace {

using namespace Orvane;

// The formatter returns how many characters it wrote, and the string is built from that length, so
// nothing here relies on a terminating zero.
std::string timerText(float remaining) {
    std::array<char, 24> out{};
    return std::string(out.data(), FormatTimerText(remaining, out));
}

struct TimerCase {
    const char* name;
    float remaining;
    const char* text;
};

// GoogleTest picks this up by argument lookup and names the case in a failure instead of dumping
// the struct's bytes.
void PrintTo(const TimerCase& c, std::ostream* os) {
    *os << c.name;
}

class TimerTexts : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerTexts, ShowWholeSecondsAsMinutesAndTwoDigitSeconds) {
    EXPECT_EQ(timerText(GetParam().remaining), GetParam().text);
}

// Seconds are cut, not rounded: 59.2 shows 0:59 and 9.9 shows 0:09. Anything below zero, and a
// NaN, shows 0:00, so a frame that runs past the limit never prints a minus sign. The case names
// become part of the test names, which is why they have no spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, TimerTexts,
    ::testing::Values(
        TimerCase{"OverAMinute", 65.5f, "1:05"}, TimerCase{"JustUnderAMinute", 59.2f, "0:59"},
        TimerCase{"TenSeconds", 10, "0:10"}, TimerCase{"TenMinutes", 600, "10:00"},
        TimerCase{"NineAndABit", 9.9f, "0:09"}, TimerCase{"UnderASecond", 0.4f, "0:00"},
        TimerCase{"JustPastTheLimit", -0.5f, "0:00"}, TimerCase{"SecondsPastTheLimit", -5, "0:00"},
        TimerCase{"MinutesPastTheLimit", -75, "0:00"},
        TimerCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), "0:00"}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole text would be "10:00", five characters; three fit, and the result is the count
// written, not the count wanted.
TEST(TimerText, IsCutToTheBufferItIsWrittenInto) {
    std::array<char, 3> small{};
    EXPECT_EQ(FormatTimerText(600, small), 3u);
    EXPECT_EQ(std::string(small.data(), 3), "10:");
}

// A timer system with a text and a filled image, wired by hand. Each test sets TimeToLose and
// StartGameTime itself before the first update.
class Hud : public gameplay_test::GameplayScene {
public:
    Hud() {
        auto* canvas = scene().createObject("Canvas");
        timer = addSystem<ShowTimerSystem>("Timer");
        timer->TimerText =
            scene().createObject("TimerText", &canvas->transform())->addComponent<host::ui::Text>();
        fill = scene()
                   .createObject("TimerFill", &canvas->transform())
                   ->addComponent<host::ui::Image>();
        fill->type = host::ui::ImageType::Filled;
        timer->TimerImage = fill;
    }
    std::string text() const { return timer->TimerText->text; }

    ShowTimerSystem* timer = nullptr;
    host::ui::Image* fill = nullptr;
};

TEST_F(Hud, TheTimerCountsDownFromTheStartOfPlayAndTheFillDrains) {
    // Half a second passes first, so the level time is not 0 when play starts; a timer that
    // ignored StartGameTime would show 0:09 below.
    frames(30);
    game->TimeToLose = 10;
    game->StartGameTime = static_cast<float>(engine.time().levelTime);
    timer->OnUpdate();
    EXPECT_EQ(text(), "0:10");
    EXPECT_FLOAT_EQ(fill->fillAmount, 1);

    // 10 - 2.5 leaves 7.5 s: the text drops the half second, the fill keeps it as 0.75.
    frames(150);  // 2.5 s of play
    timer->OnUpdate();
    EXPECT_EQ(text(), "0:07");
    EXPECT_NEAR(fill->fillAmount, 0.75f, 1e-4f);

    // Another 10 s puts the remaining time at -2.5, and both text and fill must stop at zero.
    frames(600);  // well past the limit
    timer->OnUpdate();
    EXPECT_EQ(text(), "0:00");
    EXPECT_FLOAT_EQ(fill->fillAmount, 0);
}

// The HUD opens with play; its first frame reads the level's whole limit, as the start card
// said it, not whatever the widget held before.
TEST_F(Hud, TheTimerReadsTheWholeLimitOnTheFrameItOpens) {
    frames(60);
    timer->TimerText->text = "0:00";
    game->TimeToLose = 100;
    game->StartGameTime = static_cast<float>(engine.time().levelTime);
    // OnInit alone has to draw the timer; no OnUpdate runs before the check, so the old 0:00 would
    // show if it did not.
    timer->OnInit();
    EXPECT_EQ(text(), "1:40");
    EXPECT_FLOAT_EQ(fill->fillAmount, 1);
}

// The last seconds look different from the first ones: the hurry colour on the text and the
// fill, and a swell of the text at each new second; the widgets' own colours come back if
// time is added (and a level without a hurry time never changes them).
TEST_F(Hud, TheLastSecondsTakeTheHurryColourAndTheTextSwellsEachSecond) {
    const host::Color calm{0.2f, 0.4f, 0.6f, 1};
    timer->TimerText->color = calm;
    fill->color = calm;
    timer->_hurryTime = 5;
    timer->_hurryColor = {1, 0, 0, 1};
    game->TimeToLose = 10;
    game->StartGameTime = static_cast<float>(engine.time().levelTime);
    timer->OnUpdate();
    EXPECT_EQ(timer->TimerText->color, calm);
    EXPECT_FLOAT_EQ(timer->TimerText->transform().localScale().x, 1);

    // 302 frames are 5.03 s, just past the hurry time of 5 and into the second shown as 4. The
    // swell is greatest as a second begins, so two frames in it must still be above 1.2.
    frames(302);  // 4.97 s left: just into a new second
    timer->OnUpdate();
    EXPECT_EQ(text(), "0:04");
    EXPECT_EQ(timer->TimerText->color, timer->_hurryColor);
    EXPECT_EQ(fill->color, timer->_hurryColor);
    EXPECT_GT(timer->TimerText->transform().localScale().x, 1.2f);
    // 4.47 s are left, still the same shown second, so the scale is back at 1 and no new swell has
    // begun.
    frames(30);  // half a second on: settled
    timer->OnUpdate();
    EXPECT_FLOAT_EQ(timer->TimerText->transform().localScale().x, 1);

    // The longer limit leaves about 54.5 s, out of the hurry. The colours expected are those the
    // widgets had before it, so the system has to have remembered them.
    game->TimeToLose = 60;
    timer->OnUpdate();
    EXPECT_EQ(timer->TimerText->color, calm);
    EXPECT_EQ(fill->color, calm);
}

// The hurry starts with a sting, once (not every frame of it), and only with the sound on.
TEST_F(Hud, TheHurryStartsWithOneStingUnderTheSoundSwitch) {
    // Collects the "sound" trace events, so the test counts sounds started without playing audio.
    testing_support::TraceRecorder sounds{engine, "sound"};
    auto sting = std::make_shared<host::audio::AudioClip>();
    sting->assetName = "hurry";
    // 300 samples at 1000 a second make a clip of 0.3 s, shorter than the hurry that follows, so a
    // sting started again after its end would be counted too.
    sting->sampleRate = 1000;
    sting->samples.assign(300, 0);
    timer->_hurryAudioClip = sting;
    timer->_hurryTime = 5;
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        sounds.events.clear();
        player->IsSoundOn = soundOn;
        // With 6 s to go and a hurry time of 5, the hurry begins one second in. The 120 frames
        // below last two seconds, so about sixty updates fall inside it and may add just one
        // sound.
        game->TimeToLose = 6;
        game->StartGameTime = static_cast<float>(engine.time().levelTime);
        timer->OnUpdate();
        EXPECT_TRUE(sounds.events.empty()) << "not before the hurry";
        for (int i = 0; i < 120; ++i) {  // into the hurry and on through it
            frames();
            timer->OnUpdate();
        }
        EXPECT_EQ(sounds.events.size(), soundOn ? 1u : 0u);
        // Both rounds use the same timer, so it has to leave the hurry here; otherwise the second
        // round would begin with the sting already spent and its silence would prove nothing about
        // the switch.
        game->TimeToLose = 60;  // calm again before the next round
        timer->OnUpdate();
    }
}

TEST_F(Hud, TheTimerStandsStillWhileTheTimeScaleIsZero) {
    game->TimeToLose = 30;
    game->StartGameTime = static_cast<float>(engine.time().levelTime);
    frames(120);
    timer->OnUpdate();
    const std::string before = text();
    const float fillBefore = fill->fillAmount;
    EXPECT_EQ(before, "0:28");

    // Frames go on at time scale 0 but the level time the timer reads does not, so 300 of them
    // change nothing. The 60 frames after it count again, from 0:28 to 0:27.
    engine.setTimeScale(0);
    frames(300);
    timer->OnUpdate();
    EXPECT_EQ(text(), before);
    EXPECT_FLOAT_EQ(fill->fillAmount, fillBefore);

    engine.setTimeScale(1);
    frames(60);
    timer->OnUpdate();
    EXPECT_EQ(text(), "0:27");
}

// The fill is a share of the limit, and with a limit of 0 that would be 0 / 0, a NaN. It must come
// out as 0 instead.
TEST_F(Hud, ALevelWithoutATimeLimitShowsAnEmptyFill) {
    game->TimeToLose = 0;
    game->StartGameTime = static_cast<float>(engine.time().levelTime);
    timer->OnUpdate();
    EXPECT_EQ(text(), "0:00");
    EXPECT_FLOAT_EQ(fill->fillAmount, 0);
    EXPECT_FALSE(std::isnan(fill->fillAmount));
}

// An unset widget is reported by an exception rather than skipped or dereferenced.
TEST_F(Hud, TheTimerNeedsItsWidgets) {
    timer->TimerText = nullptr;
    EXPECT_THROW(timer->OnUpdate(), std::runtime_error);
}

// A row that builds its faces from a template image. The template lives among the engine's
// templates, outside the row, so it does not count as one of the row's children.
class FaceRow : public gameplay_test::GameplayScene {
public:
    FaceRow() {
        calm->assetName = "calm";
        scared->assetName = "scared";
        auto* faceTemplate = engine.templates().createObject("Face");
        faceTemplate->addComponent<host::ui::RectTransform>();
        faceTemplate->addComponent<host::ui::Image>()->sprite = calm;

        auto* row = scene().createObject("FaceRow");
        row->addComponent<host::ui::RectTransform>();
        layout = row->addComponent<host::ui::VerticalLayoutGroup>();
        screen = row->addComponent<MobsShowingScreen>();
        screen->_deadSprite = scared;
        screen->_imgTemplate = faceTemplate->getComponent<host::ui::Image>();
        screen->_punchDuration = 0.3f;
        screen->_punchScale = {0.4f, 0.4f, 0.4f};
    }
    // "c" for a calm face, "S" for a scared one, in row order.
    std::string faces() const {
        std::string out;
        // A face counts as scared when it holds the very sprite object set as _deadSprite; the
        // sprites' names are not compared.
        for (auto& face : screen->_imgs) out += face->sprite == scared ? 'S' : 'c';
        return out;
    }
    // Faces whose punch is running, in row order.
    std::string punching() const {
        // Asks the tween engine about each face's transform, so "01" means the first two faces are
        // being animated now.
        std::string out;
        for (std::size_t i = 0; i < screen->_imgs.size(); ++i)
            if (tweens.isTweening(screen->_imgs[i]->transform())) out += std::to_string(i);
        return out;
    }
    // 30 frames are half a second, longer than the 0.3 s punch.
    void punchesEnd() { frames(30); }

    std::shared_ptr<host::ui::Sprite> calm = std::make_shared<host::ui::Sprite>();
    std::shared_ptr<host::ui::Sprite> scared = std::make_shared<host::ui::Sprite>();
    host::ui::VerticalLayoutGroup* layout = nullptr;
    MobsShowingScreen* screen = nullptr;
};

TEST_F(FaceRow, FacesTurnAndPunchOnceEachAsTheCountGrows) {
    screen->DrawImgs(3);
    ASSERT_EQ(screen->_imgs.size(), 3u);
    EXPECT_EQ(faces(), "ccc");
    EXPECT_EQ(punching(), "");
    EXPECT_EQ(screen->_layout.get(), layout);
    for (auto& face : screen->_imgs)
        EXPECT_EQ(face->transform().parent(), &screen->transform()) << "the faces are the row's";

    // The number is the total: 2 turns faces 0 and 1, and the same 2 again turns none.
    screen->UpdateDeadNumber(2);
    EXPECT_EQ(faces(), "SSc");
    EXPECT_EQ(punching(), "01");
    EXPECT_EQ(tweens.activeCount(), 2) << "one punch per turning face";
    punchesEnd();
    EXPECT_FLOAT_EQ(screen->_imgs[0]->transform().localScale().x, 1);

    screen->UpdateDeadNumber(2);
    EXPECT_EQ(punching(), "") << "faces already scared are not animated again";

    // More scared than the row has faces: the total of 5 stops at the third face, and 6 later
    // finds nothing left to turn or add.
    screen->UpdateDeadNumber(5);
    EXPECT_EQ(faces(), "SSS");
    EXPECT_EQ(punching(), "2") << "only the last face turns; there are no more to turn";
    punchesEnd();
    screen->UpdateDeadNumber(6);
    EXPECT_EQ(punching(), "");
    EXPECT_EQ(scene().find("FaceRow")->transform().childCount(), 3);
}

TEST_F(FaceRow, TheSystemBuildsTheRowForTheCurrentLevelAndFollowsTheCount) {
    config->LevelContainer = std::make_shared<LevelContainer>();
    for (int target : {2, 4}) {
        auto* root = engine.templates().createObject("Level" + std::to_string(target));
        auto* level = root->addComponent<LevelComponent>();
        level->MobsToScareForWin = target;
        config->LevelContainer->Levels.push_back(level);
    }
    // Index 1 picks the second level, so the row must have four faces and not two.
    player->CurrentLevelIndex = 1;
    auto* system = addSystem<ScaredMobsShowingSystem>();
    system->_mobsShowingScreen = screen;

    system->OnInit();
    EXPECT_EQ(faces(), "cccc");
    system->OnUpdate();
    EXPECT_EQ(punching(), "");
    game->ScaredMobs = 1;
    // The second update sees the same count and must leave the row alone.
    system->OnUpdate();
    system->OnUpdate();
    EXPECT_EQ(faces(), "Sccc");
    EXPECT_EQ(punching(), "0");
    game->ScaredMobs = 3;
    system->OnUpdate();
    EXPECT_EQ(faces(), "SSSc");
    // No frame has passed since the first punch, so face 0 is still running beside the new 1 and
    // 2.
    EXPECT_EQ(punching(), "012");
}

}  // namespace

namespace {

using namespace Orvane;

// The guided tutorial ends with its one scare, so its row asks for one; the same room played
// once the tutorial is done (the picture-tutorial scene) asks for its whole target.
TEST_F(FaceRow, TheGuidedTutorialAsksForItsOneScare) {
    config->LevelContainer = std::make_shared<LevelContainer>();
    auto* root = engine.templates().createObject("Tutorial");
    auto* level = root->addComponent<LevelComponent>();
    level->MobsToScareForWin = 2;
    level->IsTutorial = true;
    config->LevelContainer->Levels.push_back(level);
    auto* system = addSystem<ScaredMobsShowingSystem>();
    system->_mobsShowingScreen = screen;
    // The two OnInit calls differ in this flag alone. False gives one face in place of the level's
    // two; true then adds two to the one already there, which makes the three read below.
    player->WasTutorial = false;
    system->OnInit();
    EXPECT_EQ(faces(), "c");
    player->WasTutorial = true;
    system->OnInit();  // a second row, built after the first
    EXPECT_EQ(faces(), "ccc") << "one face, then the whole target of two";
}

}  // namespace
