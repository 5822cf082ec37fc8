// Autoplayer: a built-in player. It looks at the running game (the state, the screens, the
// level through PlayView and TutorialView) and plays it through the same input path as an
// input script: the stick, and taps on buttons at their screen positions; never a debug key.
// It taps through the start, win and lose screens and the tutorial's pictures, and plays each
// level with a LevelPlayer. It keeps an account of every level that ends (LevelResult).
//
// Its choices come from its own random source, seeded from the run's seed, so a seed plays
// the same game and the game's own random sequence is left alone. The seed also sets its
// skill: how quickly it reacts and how often it mistimes a scare, so levels can be lost.
// A screen that does not come (no button to tap, a state that never arrives) is waited for,
// then it gives up with a line saying what was missing.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/demo_report.h"
#include "app/autoplay/level_player.h"
#include "app/autoplay/level_result.h"
#include "app/headless/input_script.h"
#include "framework/egamestate.h"
#include "host/core/engine.h"
#include "host/core/random.h"

namespace app {

class Autoplayer {
public:
    struct Options {
        std::uint64_t seed = 1;
        // Stop once every shipped level has been won, or a level stays lost kMaxTries times.
        bool everyLevel = false;
        int levels = 0;  // stop once this many levels have ended; 0: no limit
    };
    static constexpr int kMaxTries = 5;

    // input: where the hands go (the run's scripted input). The report takes the notes.
    Autoplayer(host::Engine& engine, ScriptTarget& input, DemoReport& report, Options options);
    ~Autoplayer();
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;

    // Gives this frame's input; call before each engine step. False once it has given up (the
    // run should end); once its goal is reached it has asked the engine to quit.
    bool beforeFrame();

    bool gaveUp() const { return gaveUp_; }
    bool finished() const { return finished_; }
    // What it is doing now, for the closing line of a run cut short.
    std::string currentStep() const { return step_; }
    const std::vector<LevelResult>& results() const { return results_; }
    const Skill& skill() const { return skill_; }
    // Levels won at least once, and the number of shipped levels (0 before it is known).
    int levelsWon() const { return int(won_.size()); }
    int levelCount() const { return levelCount_; }

private:
    class Hands : public LevelPlayer::Hands {
    public:
        explicit Hands(Autoplayer& a) : a_(a) {}
        void stick(host::Vec2 axes) override;
        void tap(const std::string& objectName) override;
        void note(const std::string& text) override;

    private:
        Autoplayer& a_;
    };

    double now() const;
    std::optional<Orvane::EGamestate> state() const;
    void onTrace(std::string_view type, const nlohmann::json& fields);
    void beginLevel();
    void endLevel(bool won);
    bool goalReached();
    void finish(const std::string& why);
    // Waits in this state; gives up when it has lasted too long.
    void waitFor(const std::string& what, const std::string& missing);
    // Taps a screen's button once a player would have seen it, again now and then.
    void tapScreen(const std::string& name, const std::string& what);
    void play();

    host::Engine& engine_;
    ScriptTarget& input_;
    DemoReport& report_;
    Options options_;
    host::Random random_;
    Skill skill_;
    Hands hands_{*this};
    std::optional<LevelPlayer> levelPlayer_;
    PlayView view_;
    TutorialView tutorial_;
    TutorialPrompt prompt_ = TutorialPrompt::None;

    int listener_ = 0;
    bool gaveUp_ = false;
    bool finished_ = false;
    std::string step_ = "the level starts";
    std::optional<std::optional<Orvane::EGamestate>> lastState_;
    double stateSince_ = 0;
    double lastTap_ = -1e9;
    double pictureSince_ = -1;
    host::Vec2 stick_{};

    // The level being played
    bool playing_ = false;
    double levelStart_ = 0;
    int level_ = 0;
    bool levelTutorial_ = false;
    std::vector<LevelResult> results_;
    std::set<int> won_;
    int levelCount_ = 0;
    int lossesInARow_ = 0;
};

}  // namespace app
