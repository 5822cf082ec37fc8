// Autoplayer: plays the game as a player would, through the same input path scripted input
// uses (stick, keys, taps at a named object's screen position). It reads the game state and
// the scene and works through a fixed plan: start the level (playing its tutorial to its win
// and going on to the next level, if it opens with one), roam the navigation mesh, open
// the pause screen and toggle the sound twice, win with F6, go to the next level, roam,
// lose with F7, try again, and quit once the level has started again. Starting a level may
// mean playing a tutorial: its pictures are tapped through, and its arrow is followed to the
// hide place and its tap given. On a first run play goes on in the tutorial state.
// Each step waits for what it needs (an object, a state); a step that does not finish in
// its time ends the plan with a line saying what was missing. Random choices come from the
// engine's seeded source, so the same seed plays the same run.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/demo_report.h"
#include "app/input_script.h"
#include "framework/egamestate.h"
#include "host/core/engine.h"

namespace app {

class Autoplayer {
public:
    // input: where the hands go (the run's scripted input). The report takes the notes.
    Autoplayer(host::Engine& engine, ScriptTarget& input, DemoReport& report);
    ~Autoplayer();
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;

    // Gives this frame's input; call before each engine step. False once the plan has given
    // up (the run should end); a finished plan has asked the engine to quit.
    bool beforeFrame();

    bool gaveUp() const { return gaveUp_; }
    bool finished() const { return step_ >= steps_.size(); }
    // What the plan is doing now, for the closing line of a run cut short.
    std::string currentStep() const;

private:
    struct Step {
        std::string what;
        double timeout;              // seconds of frames
        std::function<bool()> done;  // acts for this frame; true when the step is over
    };

    double now() const;
    double elapsed() const { return now() - stepStart_; }
    std::optional<Orvane::EGamestate> state() const;
    // In play: the play state, or a tutorial state whose tutorial stepped aside.
    bool playing() const;
    // True when an active interface object of that name exists; else says why not.
    bool tappable(const std::string& name);
    // Taps the object now and then (every second) while it is there.
    void tapEvery(const std::string& name);
    void pressKey(const std::string& name);
    void setStick(float x, float y);
    void roam();
    void playTutorial();
    void pickTarget(host::Vec3 from);

    bool startLevel();
    bool levelStartsAgain();
    bool roamFor(double seconds);
    bool tapUntil(const std::string& name, const std::function<bool()>& until);
    bool keyUntil(const std::string& key, Orvane::EGamestate wanted);
    bool tapUntilSceneLoad(const std::string& name);

    host::Engine& engine_;
    ScriptTarget& input_;
    DemoReport& report_;
    std::vector<Step> steps_;
    std::size_t step_ = 0;
    double stepStart_ = 0;
    bool firstFrame_ = true;  // the current step has not acted yet
    bool gaveUp_ = false;
    std::string missing_;  // why the current step is waiting
    int listener_ = 0;
    int sceneLoads_ = 0;
    int loadsAtStepStart_ = 0;
    bool playedTutorial_ = false;  // a level of this run opened with its tutorial
    double lastTap_ = -1e9;
    std::string heldKey_;
    float stickX_ = 0, stickY_ = 0;
    std::optional<host::Vec3> target_;
    double targetSince_ = 0;
    std::optional<host::Vec3> lastPosition_;
    float walked_ = 0;  // metres on the ground this roam
    int points_ = 0;
};

}  // namespace app
