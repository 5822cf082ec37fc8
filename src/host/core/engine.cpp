/*
 * Advances the game one frame per step: it settles a pending scene load, moves the clocks, then
 * runs scene callbacks in between the hooks of each phase. While a hook runs, additions wait and
 * removals only mark, and the lists are edited when the outermost run ends. A scene request is
 * just an index until the next step, or loadSceneNow, carries it out. Named holds set the time
 * scale from which step derives scaled time.
 */
#include "host/core/engine.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

#include "host/core/log.h"

namespace host {

namespace {
// Charges the time since the last lap to a phase; reads no clock while profiling is off.
class PhaseClock {
public:
    explicit PhaseClock(bool on) : on_(on) {
        if (on_) start_ = last_ = Clock::now();
    }
    // Consecutive laps share their boundary, so no time falls between slots: laps at 2 ms and 5 ms
    // charge 2 and 3, and sinceStart then gives 5.
    void lap(double& slot) {
        if (!on_) return;
        auto now = Clock::now();
        slot += std::chrono::duration<double>(now - last_).count();
        last_ = now;
    }
    double sinceStart() const {
        return on_ ? std::chrono::duration<double>(last_ - start_).count() : 0;
    }

private:
    using Clock = std::chrono::steady_clock;
    bool on_;
    Clock::time_point start_, last_;
};
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(options), templates_(this, false), scene_(this, true), random_(options.seed) {}

Engine::~Engine() = default;

const char* framePhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::SceneLoaded:
            return "SceneLoaded";
        case FramePhase::Physics:
            return "Physics";
        case FramePhase::Navigation:
            return "Navigation";
        case FramePhase::Input:
            return "Input";
        case FramePhase::Animation:
            return "Animation";
        case FramePhase::Tween:
            return "Tween";
        case FramePhase::Render:
            return "Render";
        case FramePhase::SceneUnloading:
            return "SceneUnloading";
    }
    return "?";
}

int Engine::addHook(FramePhase phase, Hook hook, int order) {
    int id = nextHookId_++;
    // Added from inside a hook: joins once the running phase is over, so nothing runs twice.
    addedHooks_.emplace_back(static_cast<int>(phase),
                             OrderedHook{order, id, std::make_unique<Hook>(std::move(hook))});
    if (hookDepth_ == 0) compactHooks();
    return id;
}

// Entries already in a list are only marked, since erasing here could destroy the hook that is
// running and shift the indexes runHooks is walking.
void Engine::removeHook(int id) {
    for (auto& list : hooks_)
        for (auto& h : list)
            if (h.id == id) {
                h.removed = true;
                hooksRemoved_ = true;
            }
    std::erase_if(addedHooks_, [&](const auto& a) { return a.second.id == id; });
    if (hookDepth_ == 0) compactHooks();
}

void Engine::compactHooks() {
    if (hooksRemoved_) {
        hooksRemoved_ = false;
        for (auto& l : hooks_) std::erase_if(l, [](const OrderedHook& h) { return h.removed; });
    }
    for (auto& [phase, h] : addedHooks_) {
        auto& list = hooks_[phase];
        // Inserting after equal orders keeps the order of adding: a new 0 among 0, 0, 10 lands at
        // index 2.
        auto at = std::upper_bound(list.begin(), list.end(), h.order,
                                   [](int order, const OrderedHook& b) { return order < b.order; });
        list.insert(at, std::move(h));
    }
    addedHooks_.clear();
}

void Engine::runHooks(FramePhase phase) {
    auto& list = hooks_[static_cast<int>(phase)];
    ++hookDepth_;
    // By index: a hook may add hooks (the list may grow or move under us).
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].removed) continue;
        // Caught per hook, so one that throws does not stop the later ones or the rest of the
        // frame.
        try {
            Hook* h = list[i].hook.get();
            (*h)();
        } catch (const std::exception& e) {
            log::error("Exception in engine service at frame phase {}: {}", framePhaseName(phase),
                       e.what());
        } catch (...) {
            log::error("Unknown exception in engine service at frame phase {}",
                       framePhaseName(phase));
        }
    }
    // Hooks can nest, for instance when one calls loadSceneNow, so only the outermost run may edit
    // the lists.
    if (--hookDepth_ == 0) compactHooks();
}

void Engine::loadScene(int index) {
    // Checked before the assignment: a bad index throws and leaves an earlier request in place,
    // while a valid one replaces it.
    if (index < 0 || index >= static_cast<int>(sceneList_.size()))
        throw std::out_of_range("scene index " + std::to_string(index) + " out of range (" +
                                std::to_string(sceneList_.size()) + " scenes in the list)");
    pendingScene_ = index;
}

void Engine::loadSceneNow(int index) {
    loadScene(index);
    completeSceneLoad();
}

void Engine::completeSceneLoad() {
    int index = pendingScene_;
    // Cleared first, so a loadScene called by a hook or the builder below stays pending for the
    // next frame instead of being wiped.
    pendingScene_ = -1;
    runHooks(FramePhase::SceneUnloading);
    scene_.unloadForSceneLoad();
    deferred_.dropOrphans();
    time_.levelTime = 0;
    fixedAccumulator_ = 0;
    currentScene_ = index;
    trace_.emit("scene_load", {{"index", index}});
    {
        Scene::BuildScope build(scene_);
        sceneList_[index](scene_);
    }
    runHooks(FramePhase::SceneLoaded);
    scene_.runPendingStarts();
}

void Engine::step(float unscaledDt) {
    PhaseClock clock(profiling_);
    if (profiling_) profile_ = {};
    ++time_.frameCount;
    // Runs before the clocks move, so the new scene's first update sees a levelTime of one
    // deltaTime.
    if (pendingScene_ >= 0) {
        completeSceneLoad();
        profile_.sceneLoaded = profiling_;
    }
    // Done before deltaTime is computed, so a dead owner's hold no longer affects this frame.
    if (!timeScaleHolds_.empty())
        for (const std::string& name : timeScaleHolds_.dropOrphans())
            applyTimeScaleHolds(name, false);

    time_.unscaledDeltaTime = unscaledDt;
    time_.deltaTime = unscaledDt * time_.timeScale;
    time_.unscaledTime += unscaledDt;
    time_.levelTime += time_.deltaTime;
    time_.realTime = externalRealTime_.value_or(time_.unscaledTime);
    deferred_.setNow(time_.realTime);

    scene_.runPendingStarts();
    clock.lap(profile_.other);
    if (time_.timeScale > 0) {
        // From an empty accumulator at scale 1, with 1/60 s frames and 0.02 s steps, the first
        // frame runs no step and the next five run one each, ending near zero.
        fixedAccumulator_ += time_.deltaTime;
        // Counted per frame: a 0.5 s frame with a cap of 8 runs 0.16 s of steps, and the 0.34 s
        // left is cut to 0.02.
        int steps = 0;
        // A small tolerance so 1/60 s frames land on 0.02 s steps without drift.
        while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime &&
               steps < options_.maxFixedStepsPerFrame) {
            fixedAccumulator_ -= time_.fixedDeltaTime;
            scene_.dispatchFixedUpdate();
            runHooks(FramePhase::Physics);
            clock.lap(profile_.physics);
            scene_.runPendingStarts();
            clock.lap(profile_.other);
            ++steps;
        }
        // After a stall, drop the backlog instead of spiralling.
        if (steps == options_.maxFixedStepsPerFrame)
            fixedAccumulator_ = std::min<double>(fixedAccumulator_, time_.fixedDeltaTime);
    }
    runHooks(FramePhase::Navigation);
    clock.lap(profile_.navigation);
    runHooks(FramePhase::Input);
    clock.lap(profile_.input);
    scene_.runPendingStarts();
    clock.lap(profile_.other);
    scene_.dispatchUpdate();
    clock.lap(profile_.update);
    runHooks(FramePhase::Animation);
    runHooks(FramePhase::Tween);
    clock.lap(profile_.animation);
    scene_.dispatchLateUpdate();
    clock.lap(profile_.lateUpdate);
    deferred_.run(time_.realTime);
    clock.lap(profile_.other);
    runHooks(FramePhase::Render);
    clock.lap(profile_.render);
    // Left until after the Render hooks, so objects doomed during this frame still exist while
    // those run.
    scene_.processDestroyed();
    clock.lap(profile_.other);
    profile_.total = clock.sinceStart();
}

void Engine::holdTimeScale(std::string_view name, float factor, const Object* owner) {
    timeScaleHolds_.hold(name, factor, owner);
    applyTimeScaleHolds(name, true);
}

void Engine::releaseTimeScale(std::string_view name) {
    timeScaleHolds_.release(name);
    applyTimeScaleHolds(name, false);
}

// The product is taken afresh rather than one factor divided out, so a zero hold can be undone:
// 0.5 and 0 give 0, and releasing the 0 gives 0.5.
void Engine::applyTimeScaleHolds(std::string_view name, bool held) {
    time_.timeScale = timeScaleHolds_.scale();
    trace_.emit("time_scale", {}, [&] {
        return nlohmann::json{
            {"hold", std::string(name)}, {"held", held}, {"scale", time_.timeScale}};
    });
}

void Engine::requestQuit(int exitCode) {
    // The first code wins, even a 0, since the optional tells unset from 0; later calls are still
    // traced.
    if (!quitCode_) quitCode_ = exitCode;
    trace_.emit("quit", {{"code", exitCode}});
}

void Engine::shutdown() {
    runHooks(FramePhase::SceneUnloading);
    scene_.destroyAll();
    deferred_.dropOrphans();
}

void Engine::requestPause() {
    log::error("Pause requested (development build): play continues");
    trace_.emit("pause_request");
}

}  // namespace host
