#include "host/core/engine.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "host/core/log.h"

namespace host {

Engine::Engine(EngineOptions options)
    : options_(options), templates_(this, false), scene_(this, true), random_(options.seed) {}

Engine::~Engine() = default;

void Engine::addHook(FramePhase phase, Hook hook, int order) {
    auto& list = hooks_[static_cast<int>(phase)];
    OrderedHook h{order, std::move(hook)};
    list.insert(std::upper_bound(list.begin(), list.end(), h,
                                 [](const OrderedHook& a, const OrderedHook& b) { return a.order < b.order; }),
                std::move(h));
}

void Engine::runHooks(FramePhase phase) {
    for (auto& h : hooks_[static_cast<int>(phase)]) {
        try {
            h.hook();
        } catch (const std::exception& e) {
            log::error("Exception in engine service at frame phase {}: {}", static_cast<int>(phase), e.what());
        }
    }
}

void Engine::loadScene(int index) {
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
    ++time_.frameCount;
    if (pendingScene_ >= 0) completeSceneLoad();

    time_.unscaledDeltaTime = unscaledDt;
    time_.deltaTime = unscaledDt * time_.timeScale;
    time_.unscaledTime += unscaledDt;
    time_.levelTime += time_.deltaTime;
    time_.realTime = externalRealTime_.value_or(time_.unscaledTime);
    deferred_.setNow(time_.realTime);

    scene_.runPendingStarts();
    if (time_.timeScale > 0) {
        fixedAccumulator_ += time_.deltaTime;
        int steps = 0;
        // A small tolerance so 1/60 s frames land on 0.02 s steps without drift.
        while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime && steps < options_.maxFixedStepsPerFrame) {
            fixedAccumulator_ -= time_.fixedDeltaTime;
            scene_.dispatchFixedUpdate();
            runHooks(FramePhase::Physics);
            scene_.runPendingStarts();
            ++steps;
        }
        // After a stall, drop the backlog instead of spiralling.
        if (steps == options_.maxFixedStepsPerFrame)
            fixedAccumulator_ = std::min<double>(fixedAccumulator_, time_.fixedDeltaTime);
    }
    runHooks(FramePhase::Navigation);
    runHooks(FramePhase::Input);
    scene_.runPendingStarts();
    scene_.dispatchUpdate();
    runHooks(FramePhase::Animation);
    runHooks(FramePhase::Tween);
    scene_.dispatchLateUpdate();
    deferred_.run(time_.realTime);
    runHooks(FramePhase::Render);
    scene_.processDestroyed();
}

void Engine::requestQuit(int exitCode) {
    if (!quitCode_) quitCode_ = exitCode;
    trace_.emit("quit", {{"code", exitCode}});
}

void Engine::requestPause() {
    log::error("Pause requested (development build): play continues");
    trace_.emit("pause_request");
}

}  // namespace host
