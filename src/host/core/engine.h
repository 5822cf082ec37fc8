// Engine: the frame loop and everything one run shares: the scene and the template store,
// the clocks, the random source, the deferred-work queue, the services and the trace.
//
// One frame (step), in this order:
//  1. a scene load requested last frame: destroy what does not survive, build the scene,
//     creation callbacks, then start steps in ascending execution priority;
//  2. fixed steps of 0.02 s scaled time (none at time scale 0): fixed-step callbacks, then
//     the Physics hooks (step and trigger contacts);
//  3. Navigation hooks; 4. Input hooks (clicks fire here);
//  5. per-frame callbacks in priority order;
//  6. Animation hooks, then Tween hooks;
//  7. after-frame callbacks; 8. the deferred-work queue and expired real-time timers;
//  9. Render hooks; then destruction of objects whose destruction was requested.
// Start steps of components created during play run before their first callback.
// An idle frame allocates nothing: bench/core holds that over 1,000 components and
// bench/app (game_bench) over the whole game standing still in play, counting heap allocations.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/core/deferred.h"
#include "host/core/frame_profile.h"
#include "host/core/math.h"
#include "host/core/random.h"
#include "host/core/scene.h"
#include "host/core/services.h"
#include "host/core/time.h"
#include "host/core/time_scale_holds.h"
#include "host/core/trace.h"

namespace host {

enum class FramePhase {
    SceneLoaded,
    Physics,
    Navigation,
    Input,
    Animation,
    Tween,
    Render,
    SceneUnloading
};
inline constexpr int kFramePhaseCount = 8;
// "Physics", "Render", ...: for log lines.
const char* framePhaseName(FramePhase phase);

// Screen pixels at each edge that the device keeps for itself (a phone's notch, rounded
// corners, home indicator): the interface keeps its elements clear of them (host/ui).
struct ScreenInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};

struct EngineOptions {
    std::uint64_t seed = 1;
    bool headless = true;
    // Screen size in pixels (a window's drawable size; the headless size otherwise).
    int screenWidth = 1080;
    int screenHeight = 1920;
    ScreenInsets safeInsets;  // none on a desktop window
    // Most fixed steps one frame may run to catch up after a stall.
    int maxFixedStepsPerFrame = 8;
};

class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;
    using Hook = std::function<void()>;

    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Scene& scene() { return scene_; }
    // Where templates (prefabs) live; never runs callbacks.
    Scene& templates() { return templates_; }
    const Time& time() const { return time_; }
    void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }
    // Named holds on the time scale (time_scale_holds.h), for the game's writers of it: each
    // change sets the time scale to the holds' product and is traced as `time_scale`; a hold
    // whose owner has died is dropped at the start of the next frame. setTimeScale writes
    // the scale directly, until the next change of a hold.
    void holdTimeScale(std::string_view name, float factor, const Object* owner = nullptr);
    void releaseTimeScale(std::string_view name);
    const TimeScaleHolds& timeScaleHolds() const { return timeScaleHolds_; }
    Random& random() { return random_; }
    DeferredQueue& deferred() { return deferred_; }
    Services& services() { return services_; }
    Trace& trace() { return trace_; }
    const EngineOptions& options() const { return options_; }
    bool headless() const { return options_.headless; }
    Vec2 screenSize() const { return {float(options_.screenWidth), float(options_.screenHeight)}; }
    void setScreenSize(int w, int h) { options_.screenWidth = w, options_.screenHeight = h; }
    const ScreenInsets& safeInsets() const { return options_.safeInsets; }
    void setSafeInsets(ScreenInsets insets) { options_.safeInsets = insets; }

    // Hooks run at their phase in ascending order (equal orders in the order added);
    // services plug in here. Returns an id for removeHook. Safe to call from inside a hook.
    int addHook(FramePhase phase, Hook hook, int order = 0);
    void removeHook(int id);

    // Scene list: index -> builder. loadScene completes at the start of the next frame.
    void setSceneList(std::vector<SceneBuilder> list) { sceneList_ = std::move(list); }
    std::size_t sceneCount() const { return sceneList_.size(); }
    void loadScene(int index);
    // Loads now (the first scene of a run, and tests).
    void loadSceneNow(int index);
    int currentSceneIndex() const { return currentScene_; }

    // Runs one frame. unscaledDt is the frame's real length in seconds.
    void step(float unscaledDt);
    // In a window, the wall clock; headless runs leave it to follow unscaled time.
    void setRealTime(double t) { externalRealTime_ = t; }

    // With profiling on, each frame records where its time went (lastFrameProfile).
    void setProfiling(bool on) { profiling_ = on; }
    bool profiling() const { return profiling_; }
    const FrameProfile& lastFrameProfile() const { return profile_; }

    // The application asks to quit; the runner ends the loop after this frame.
    void requestQuit(int exitCode = 0);
    bool quitRequested() const { return quitCode_.has_value(); }
    int quitCode() const { return quitCode_.value_or(0); }
    // The development-time pause request: logged at error level and traced; play goes on.
    void requestPause();

    // End of the run: SceneUnloading hooks, then every object is destroyed (survivors too)
    // with its disable and destroy callbacks. The engine is not stepped afterwards.
    void shutdown();

private:
    void runHooks(FramePhase phase);
    void compactHooks();
    void completeSceneLoad();
    void applyTimeScaleHolds(std::string_view name, bool held);

    EngineOptions options_;
    Scene templates_;
    Scene scene_;
    Time time_;
    TimeScaleHolds timeScaleHolds_;
    Random random_;
    DeferredQueue deferred_;
    Services services_;
    Trace trace_;
    struct OrderedHook {
        int order;
        int id;
        std::unique_ptr<Hook> hook;  // on the heap: stays put while the list grows under it
        bool removed = false;
    };
    std::vector<OrderedHook> hooks_[kFramePhaseCount];
    std::vector<std::pair<int, OrderedHook>> addedHooks_;
    int nextHookId_ = 1;
    int hookDepth_ = 0;
    bool hooksRemoved_ = false;
    std::vector<SceneBuilder> sceneList_;
    int pendingScene_ = -1;
    int currentScene_ = -1;
    double fixedAccumulator_ = 0;
    std::optional<double> externalRealTime_;
    std::optional<int> quitCode_;
    bool profiling_ = false;
    FrameProfile profile_;
};

}  // namespace host
