/*
 * Plays the game through script input, making one decision before each frame. beforeFrame reads
 * the game state and either taps the button a menu screen waits on or passes the frame to a
 * per-level player. Trace events, arriving separately from the engine, open and close the record
 * of each level. The two paths meet at the win and lose screens, where goalReached judges the
 * results that endLevel has just stored. A menu screen that outlasts kGiveUp ends the run.
 */
#include "app/autoplay/autoplayer.h"

#include <cmath>

#include <fmt/format.h>

#include "app/autoplay/play_view.h"
#include "framework/bootstrap.h"
#include "framework/game_config.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "hideplaces/hide_place_component.h"

namespace app {

namespace {

using Orvane::EGamestate;

constexpr double kTapRetry = 1.5;  // seconds between taps on a button that stays
constexpr double kGiveUp = 30;     // seconds a screen may take to come or to go

// The autoplayer's own stream, apart from the game's (the same seed, a different sequence).
std::uint64_t ownSeed(std::uint64_t seed) {
    // Unsigned arithmetic wraps, and an odd multiplier keeps different seeds different; the addend
    // keeps seed 0 from staying 0.
    return seed * 0x9E3779B97F4A7C15ull + 0x5EEDull;
}

// The draws come from the seeded stream, so changing their order or number changes how every
// existing seed plays.
Skill skillFor(host::Random& random) {
    Skill s;
    s.reaction = random.range(0.2f, 0.45f);
    s.mistakes = random.range(0.03f, 0.15f);
    s.steadiness = random.range(0.3f, 0.6f);
    return s;
}

}  // namespace

// skill_ draws from random_, so the class must declare random_ first: members are initialised in
// declaration order.
Autoplayer::Autoplayer(host::Engine& engine, ScriptTarget& input, DemoReport& report,
                       Options options)
    : engine_(engine),
      input_(input),
      report_(report),
      options_(options),
      random_(ownSeed(options.seed)),
      skill_(skillFor(random_)) {
    listener_ = engine_.trace().listen(
        [](std::string_view type, std::string_view) {
            return type == "state" || type == "scene_load";
        },
        [this](const host::TraceEvent& e) { onTrace(e.type, e.fields()); });
    // mistakes lies between 0.03 and 0.15, so the division is finite and reads from about one in
    // 33 to one in 7.
    report_.note(
        fmt::format("autoplayer: reacts in about {:.2f} s, mistimes about one scare in {:.0f}",
                    skill_.reaction, 1 / skill_.mistakes));
}

// The listener captured this, so it must be gone before the object is.
Autoplayer::~Autoplayer() {
    engine_.trace().unlisten(listener_);
}

// Unscaled time, so reaction delays and the give-up limit keep running while the game holds its
// time scale at 0.
double Autoplayer::now() const {
    return engine_.time().unscaledTime;
}

std::optional<EGamestate> Autoplayer::state() const {
    if (!Orvane::Bootstrap::currentState) return std::nullopt;
    return Orvane::Bootstrap::GetCurrentGamestate();
}

void Autoplayer::Hands::stick(host::Vec2 axes) {
    // Whole twentieths: the stick moves when the direction really changes, not every frame.
    host::Vec2 s{std::round(axes.x * 20) / 20, std::round(axes.y * 20) / 20};
    // An axis moving from 0.51 to 0.52 rounds to 0.5 both times and sends nothing; 0.53 becomes
    // 0.55 and is sent.
    if (s.x == a_.stick_.x && s.y == a_.stick_.y) return;
    a_.stick_ = s;
    a_.input_.stick(s);
}

void Autoplayer::Hands::tap(const std::string& objectName) {
    // Leaving before lastTap_ is set means a tap that was not sent does not start the retry delay.
    if (!tappable(a_.engine_, objectName)) return;
    a_.lastTap_ = a_.now();
    a_.input_.tap(objectName, 0);
}

void Autoplayer::Hands::note(const std::string& text) {
    a_.report_.note(text);
}

void Autoplayer::onTrace(std::string_view type, const nlohmann::json& f) {
    if (type == "scene_load") {
        // A reload in mid-level drops that attempt without a result, so it counts neither as a
        // loss nor towards the level limit.
        if (playing_) report_.note("the level started again before it ended");
        playing_ = false;
        levelPlayer_.reset();
        return;
    }
    if (type != "state" || !f.contains("to") || !f["to"].is_string()) return;
    if (!f.value("allowed", true)) return;  // refused: the game stays where it was
    std::string to = f["to"].get<std::string>();
    // Inside the change itself, while the level's records still hold its figures.
    if ((to == "Game" || to == "Tutorial") && !playing_) beginLevel();
    // endLevel clears playing_, so a repeated Win or Lose event adds no second result.
    if ((to == "Win" || to == "Lose") && playing_) endLevel(to == "Win");
}

// Runs on the first move to Game or Tutorial; later moves between the two find playing_ set, so
// the level keeps one start time.
void Autoplayer::beginLevel() {
    playing_ = true;
    levelStart_ = engine_.time().levelTime;
    levelTutorial_ = false;
    const Orvane::PlayerData* player = runningPlayerData();
    level_ = player ? player->CurrentLevelIndex : 0;
}

void Autoplayer::endLevel(bool won) {
    playing_ = false;
    LevelResult r;
    r.level = level_;
    r.won = won;
    r.tutorial = levelTutorial_;
    r.seconds = engine_.time().levelTime - levelStart_;
    if (const Orvane::GameData* game = runningGameData()) {
        r.scared = game->ScaredMobs;
        for (const auto& place : game->HidePlaceList) {
            if (!place) continue;
            ++r.places;
            if (place->IsDestroyed) ++r.wrecked;
        }
    }
    if (const Orvane::GameConfig* config = runningGameConfig(); config && config->LevelContainer) {
        const auto& levels = config->LevelContainer->Levels;
        levelCount_ = int(levels.size());
        // An index outside the list leaves toScare at its default instead of reading past the end.
        if (level_ >= 0 && level_ < int(levels.size()) && levels[std::size_t(level_)])
            r.toScare = levels[std::size_t(level_)]->MobsToScareForWin;
    }
    // The check for places > 0 matters: with no places, 0 wrecked of 0 would otherwise read as
    // every place wrecked.
    if (!won)
        r.why = r.places > 0 && r.wrecked == r.places ? "every hide place wrecked" : "time up";
    results_.push_back(r);
    if (won) {
        won_.insert(level_);
        lossesInARow_ = 0;
    } else {
        ++lossesInARow_;
    }
    report_.level(r);
}

// The level limit comes first and counts wins and losses alike: with a limit of 3, a win, a loss
// and a win end the run. Without a limit or everyLevel, play goes on.
bool Autoplayer::goalReached() {
    if (options_.levels > 0 && int(results_.size()) >= options_.levels) {
        finish(fmt::format("{} level{} played", results_.size(), results_.size() == 1 ? "" : "s"));
        return true;
    }
    if (!options_.everyLevel) return false;
    // levelCount_ is filled in by endLevel; until it is known, 0 wins of 0 levels must not pass
    // for every level won.
    if (levelCount_ > 0 && int(won_.size()) >= levelCount_) {
        finish("every level won");
        return true;
    }
    if (lossesInARow_ >= kMaxTries) {
        finish(fmt::format("level {} not won in {} tries", level_, kMaxTries));
        return true;
    }
    return false;
}

// After this beforeFrame still returns true but sends no more input, leaving the engine to act on
// the quit request; giving up returns false instead.
void Autoplayer::finish(const std::string& why) {
    finished_ = true;
    step_ = "done";
    hands_.stick({0, 0});
    report_.note(why + ", quitting");
    engine_.requestQuit(0);
}

// Called on each waiting frame; the limit runs from the last state change, so taps that change
// nothing do not extend it.
void Autoplayer::waitFor(const std::string& what, const std::string& missing) {
    step_ = what;
    if (now() - stateSince_ <= kGiveUp) return;
    hands_.stick({0, 0});
    report_.note(fmt::format("gave up waiting for {} after {:.0f} s: {}", what, kGiveUp, missing));
    gaveUp_ = true;
}

void Autoplayer::tapScreen(const std::string& name, const std::string& what) {
    hands_.stick({0, 0});
    if (!tappable(engine_, name)) {
        waitFor(what, "no active interface object named '" + name + "'");
        return;
    }
    step_ = what;
    // With a reaction of 0.3 s, taps fall about 0.3, 1.8 and 3.3 s after the state began, until it
    // changes.
    if (now() - stateSince_ >= skill_.reaction && now() - lastTap_ >= kTapRetry) hands_.tap(name);
    waitFor(what, "the tap on " + name + " changed nothing");
}

void Autoplayer::play() {
    readPlay(engine_, view_);
    if (tutorial_.running) levelTutorial_ = true;
    if (tutorial_.running && tutorial_.prompt != prompt_ &&
        tutorial_.prompt != TutorialPrompt::None)
        report_.note(std::string("the tutorial asks to ") + toString(tutorial_.prompt));
    // Stored even when None, so the same prompt is reported again if it returns after a gap.
    prompt_ = tutorial_.prompt;
    // Built on the first playing frame and kept until the next scene load discards it.
    if (!levelPlayer_) levelPlayer_.emplace(engine_, hands_, skill_, random_);
    levelPlayer_->frame(view_, tutorial_);
    step_ = levelPlayer_->doing();
}

bool Autoplayer::beforeFrame() {
    if (gaveUp_) return false;
    if (finished_) return true;
    auto s = state();
    // The outer optional is empty only before the first frame, so even "no game state yet" starts
    // the clock once.
    if (!lastState_ || *lastState_ != s) {
        lastState_ = s;
        stateSince_ = now();
        // Far in the past, so the first tap on a new screen waits only for the reaction time, not
        // for the retry delay.
        lastTap_ = -1e9;
    }
    readTutorial(engine_, tutorial_);
    // The tutorial's pictures come in whatever state shows them: tap through them.
    if (!tutorial_.pictureButton.empty()) {
        hands_.stick({0, 0});
        // A negative value means no picture was showing; the reaction time counts from the first
        // frame that shows one.
        if (pictureSince_ < 0) pictureSince_ = now();
        step_ = "the tutorial's pictures";
        if (now() - pictureSince_ >= skill_.reaction && now() - lastTap_ >= kTapRetry)
            hands_.tap(tutorial_.pictureButton);
        return true;
    }
    pictureSince_ = -1;
    if (!s) {
        waitFor("the level starts", "no game state yet");
        return !gaveUp_;
    }
    switch (*s) {
        case EGamestate::TapToStart:
            tapScreen("TapToStartButton", "the level starts");
            break;
        case EGamestate::Game:
        case EGamestate::Tutorial:
            play();
            break;
        case EGamestate::Win:
            // Once the goal is reached the quit is already requested, so the next level must not
            // be tapped.
            if (!goalReached()) tapScreen("NextLevelButton", "the next level");
            break;
        case EGamestate::Lose:
            if (!goalReached()) tapScreen("TryAgainButton", "the level again");
            break;
        default:
            hands_.stick({0, 0});
            waitFor("the level starts", "the game stays in " + Orvane::toString(*s));
            break;
    }
    return !gaveUp_;
}

}  // namespace app
