#include "app/autoplayer.h"

#include <cmath>

#include <fmt/format.h>

#include "components/player_component.h"
#include "framework/bootstrap.h"
#include "framework/player_data.h"
#include "host/core/game_object.h"
#include "host/nav/navigation_world.h"
#include "host/ui/rect_transform.h"
#include "tutorial/arrow_pointer_component.h"

namespace app {

namespace {

using Orvane::EGamestate;

constexpr double kTapRetry = 1.0;        // seconds between taps on a target that stays
constexpr double kReaction = 0.4;        // seconds a player takes to see a new screen
constexpr float kRoamRadius = 6.0f;      // metres around the monster to pick points in
constexpr float kArrived = 0.6f;         // metres from the point that count as there
constexpr double kTargetPatience = 4.0;  // seconds before a point out of reach is dropped

// The taps that move a tutorial on: its picture sequence and its scare button.
const char* const kTutorialTaps[] = {"TutorialImageButton", "TutorialEventButton"};

}  // namespace

Autoplayer::Autoplayer(host::Engine& engine, ScriptTarget& input, DemoReport& report)
    : engine_(engine), input_(input), report_(report) {
    listener_ = engine_.trace().listen([this](std::string_view type, const nlohmann::json&) {
        if (type == "scene_load") ++sceneLoads_;
    });
    auto sound = [this] { return tappable("SoundButton"); };
    steps_ = {
        {"the level starts", 30, [this] { return startLevel(); }},
        {"roaming", 20, [this] { return roamFor(12); }},
        {"the pause screen opens", 5, [this, sound] { return tapUntil("PauseButton", sound); }},
        {"sound off", 3,
         [this] { return tapUntil("SoundButton", [this] { return elapsed() > 0.5; }); }},
        {"sound on", 3,
         [this] { return tapUntil("SoundButton", [this] { return elapsed() > 0.5; }); }},
        {"the pause screen closes", 5,
         [this, sound] { return tapUntil("ClosePauseButton", [sound] { return !sound(); }); }},
        {"the win state (F6)", 5, [this] { return keyUntil("F6", EGamestate::Win); }},
        {"the next level loads", 10, [this] { return tapUntilSceneLoad("NextLevelButton"); }},
        {"the next level starts", 30, [this] { return startLevel(); }},
        {"roaming", 10, [this] { return roamFor(5); }},
        {"the lose state (F7)", 5, [this] { return keyUntil("F7", EGamestate::Lose); }},
        {"the level reloads", 10, [this] { return tapUntilSceneLoad("TryAgainButton"); }},
        {"the level starts again", 30, [this] { return levelStartsAgain(); }},
    };
}

Autoplayer::~Autoplayer() {
    // The listener captured this object's pointer, so it must be removed before the object goes.
    engine_.trace().unlisten(listener_);
}

double Autoplayer::now() const {
    return double(engine_.time().frameCount) / 60.0;
}

std::string Autoplayer::currentStep() const {
    return finished() ? "done" : steps_[step_].what;
}

bool Autoplayer::beforeFrame() {
    if (gaveUp_) return false;
    if (finished()) return true;
    // A key goes down for one frame, as a quick press does.
    if (!heldKey_.empty()) {
        input_.key(heldKey_, false);
        heldKey_.clear();
    }
    Step& step = steps_[step_];
    bool done = step.done();
    firstFrame_ = false;
    if (done) {
        ++step_;
        firstFrame_ = true;
        stepStart_ = now();
        loadsAtStepStart_ = sceneLoads_;
        lastTap_ = -1e9;
        missing_.clear();
        if (finished()) {
            setStick(0, 0);
            report_.note("plan done, quitting");
            engine_.requestQuit(0);
        }
        return true;
    }
    if (elapsed() > step.timeout) {
        setStick(0, 0);
        report_.note(fmt::format("gave up waiting for {} after {:.0f} s{}", step.what, step.timeout,
                                 missing_.empty() ? "" : ": " + missing_));
        gaveUp_ = true;
        return false;
    }
    return true;
}

std::optional<EGamestate> Autoplayer::state() const {
    if (!Orvane::Bootstrap::currentState) return std::nullopt;
    return Orvane::Bootstrap::GetCurrentGamestate();
}

bool Autoplayer::playing() const {
    auto s = state();
    if (s == EGamestate::Game) return true;
    if (s != EGamestate::Tutorial) return false;
    bool includesPlay = false;
    for (const Orvane::GameState* included :
         Orvane::Bootstrap::currentState->StatesIncludingSubstates)
        includesPlay = includesPlay || included->Type == EGamestate::Game;
    if (!includesPlay) return false;  // the picture sequence
    // A tutorial state on a level that is no tutorial: the tutorial marked itself done at
    // once and play goes on there, with the start screen skipped.
    for (auto& item : Orvane::Bootstrap::itemsToInject)
        if (auto* record = dynamic_cast<Orvane::PlayerData*>(item.get()))
            return record->WasTutorial;
    return false;
}

bool Autoplayer::tappable(const std::string& name) {
    host::GameObject* object = engine_.scene().find(name);
    auto* rect = object ? object->getComponent<host::ui::RectTransform>() : nullptr;
    if (rect && rect->rootCanvas()) return true;
    missing_ = "no active interface object named '" + name + "'";
    return false;
}

void Autoplayer::tapEvery(const std::string& name) {
    if (elapsed() < kReaction || now() - lastTap_ < kTapRetry || !tappable(name)) return;
    lastTap_ = now();
    input_.tap(name, 0);
}

void Autoplayer::pressKey(const std::string& name) {
    if (elapsed() < kReaction || now() - lastTap_ < kTapRetry) return;
    lastTap_ = now();
    input_.key(name, true);
    heldKey_ = name;
}

void Autoplayer::setStick(float x, float y) {
    // Whole twentieths: the stick moves when the direction really changes, not every frame.
    x = std::round(x * 20) / 20, y = std::round(y * 20) / 20;
    if (x == stickX_ && y == stickY_) return;
    stickX_ = x, stickY_ = y;
    input_.stick({x, y});
}

void Autoplayer::pickTarget(host::Vec3 from) {
    auto* nav = engine_.services().find<host::nav::NavigationWorld>();
    host::Random& random = engine_.random();
    targetSince_ = now();
    for (int attempt = 0; attempt < 8; ++attempt) {
        host::Vec2 c = random.insideUnitCircle() * kRoamRadius;
        host::Vec3 guess{from.x + c.x, from.y, from.z + c.y};
        host::nav::NavMeshHit hit;
        if (!nav) {
            target_ = guess;
            return;
        }
        if (nav->samplePosition(guess, hit, 3.0f)) {
            host::Vec3 d = hit.position - from;
            if (std::hypot(d.x, d.z) > 2 * kArrived) {
                target_ = hit.position;
                ++points_;
                return;
            }
        }
    }
    target_.reset();  // nowhere to go from here: stand still this time
}

void Autoplayer::roam() {
    auto* player = engine_.scene().findFirst<Orvane::PlayerComponent>();
    if (!player) {
        // Hidden (its object inactive) or not loaded yet: wait with the stick let go.
        setStick(0, 0);
        return;
    }
    host::Vec3 at = player->transform().position();
    if (lastPosition_) {
        host::Vec3 moved = at - *lastPosition_;
        walked_ += std::hypot(moved.x, moved.z);
    }
    lastPosition_ = at;
    auto reached = [&] {
        host::Vec3 d = *target_ - at;
        return std::hypot(d.x, d.z) < kArrived;
    };
    if (!target_ || reached() || now() - targetSince_ > kTargetPatience) pickTarget(at);
    if (!target_) {
        setStick(0, 0);
        return;
    }
    host::Vec3 d = *target_ - at;
    float length = std::hypot(d.x, d.z);
    // The stick's x is world x and its y world z: the movement reads them so.
    setStick(d.x / length, d.z / length);
}

void Autoplayer::playTutorial() {
    // Tutorials are played, not skipped: tap whatever asks for a tap, follow the arrow once
    // it shows the way, and otherwise move, as the first prompt asks.
    for (const char* name : kTutorialTaps)
        if (engine_.scene().find(name)) {
            setStick(0, 0);
            tapEvery(name);
            return;
        }
    auto* arrow = engine_.scene().findFirst<Orvane::ArrowPointerComponent>();
    auto* player = engine_.scene().findFirst<Orvane::PlayerComponent>();
    if (!arrow || !player) {
        roam();  // waits with the stick let go while the monster hides
        return;
    }
    // Across the room first, then along it: the way around the furniture in the middle.
    host::Vec3 d = arrow->transform().position() - player->transform().position();
    if (std::fabs(d.x) > 0.4f)
        setStick(d.x > 0 ? 1.0f : -1.0f, 0);
    else
        setStick(0, d.z > 0 ? 1.0f : -1.0f);
}

bool Autoplayer::startLevel() {
    auto s = state();
    if (!s) {
        missing_ = "no game state yet";
        return false;
    }
    if (playing()) return true;
    switch (*s) {
        case EGamestate::TapToStart:
            tapEvery("TapToStartButton");
            break;
        case EGamestate::Tutorial:
            playedTutorial_ = true;
            playTutorial();
            missing_ = "the tutorial did not end";
            break;
        case EGamestate::Win:
            // A level that opened with its tutorial is won by it: on to the next level.
            if (!playedTutorial_) {
                missing_ = "the game stays in Win";
                break;
            }
            setStick(0, 0);
            tapEvery("NextLevelButton");
            missing_ = "the next level did not open";
            break;
        default:
            missing_ = "the game stays in " + Orvane::toString(*s);
            break;
    }
    return false;
}

bool Autoplayer::levelStartsAgain() {
    auto s = state();
    if (s && (*s == EGamestate::TapToStart || *s == EGamestate::Game || *s == EGamestate::Tutorial))
        return true;
    missing_ = s ? "the game stays in " + Orvane::toString(*s) : "no game state yet";
    return false;
}

bool Autoplayer::roamFor(double seconds) {
    if (firstFrame_) {
        walked_ = 0, points_ = 0;
        lastPosition_.reset();
        report_.note(fmt::format("roaming the navigation mesh for {:.0f} s", seconds));
    }
    // The level may end on its own (its rules, a time limit): the next steps take it up.
    if (elapsed() >= seconds || !playing()) {
        setStick(0, 0);
        report_.note(fmt::format("walked {:.1f} m toward {} points", walked_, points_));
        return true;
    }
    roam();
    return false;
}

bool Autoplayer::tapUntil(const std::string& name, const std::function<bool()>& until) {
    setStick(0, 0);
    if (lastTap_ >= stepStart_ && until()) return true;  // only after a tap of this step
    tapEvery(name);
    return false;
}

bool Autoplayer::keyUntil(const std::string& key, EGamestate wanted) {
    setStick(0, 0);
    auto s = state();
    if (s == wanted) return true;
    if (playing())
        pressKey(key);
    else
        missing_ = s ? "the game is in " + Orvane::toString(*s) + ", not in play" : "no game state";
    return false;
}

bool Autoplayer::tapUntilSceneLoad(const std::string& name) {
    setStick(0, 0);
    if (sceneLoads_ > loadsAtStepStart_) return true;
    tapEvery(name);
    return false;
}

}  // namespace app
